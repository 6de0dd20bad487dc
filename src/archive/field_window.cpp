// The record editor's field window and the places of its fields.
#include "archive/field_window.h"

#include "archive/archive.h"

namespace {
// Sums descriptor widths, one blank added per field, to choose the fields sharing a line and to
// turn field numbers into columns, keeping nothing between calls.
constexpr int kLineWidth = 80;
}  // namespace

int16_t LastVisibleField(const ArchiveDescriptor& descriptor, int16_t first) {
  int used = 0;
  int16_t last = first;
  // The tested field's own blank is left out, so 79 columns still fit; with widths of 30, the
  // third field fails at 30 + 62.
  for (int16_t f = first; f <= descriptor.fieldCount && descriptor.fields[f].width + used < kLineWidth; ++f) {
    used += descriptor.fields[f].width + 1;
    last = f;
  }
  return last;
}

int16_t FirstFieldShowingLast(const ArchiveDescriptor& descriptor) {
  int used = 0;
  int16_t f = descriptor.fieldCount;
  while (f >= 1 && descriptor.fields[f].width + used < kLineWidth) {
    used += descriptor.fields[f].width + 1;
    --f;
  }
  // The loop stops one field before the first that fits.
  return static_cast<int16_t>(f + 1);
}

int16_t PreviousFieldPage(const ArchiveDescriptor& descriptor, int16_t field) {
  int budget = kLineWidth;
  // The field that overdraws the budget is still passed: with widths of 30, field 5 leaves 49, 18,
  // then -13, and lands on 2.
  while (field > 1 && budget >= 0) {
    budget -= descriptor.fields[field].width + 1;
    --field;
  }
  return field;
}

int SpanWidth(const ArchiveDescriptor& descriptor, int16_t first, int16_t last) {
  int columns = 0;
  for (int16_t f = first; f <= last; ++f) columns += descriptor.fields[f].width + 1;
  return columns;
}

int ScreenColumn(const ArchiveDescriptor& descriptor, int16_t first, int16_t field) {
  // When field equals first the span is empty, giving column 1.
  return 1 + SpanWidth(descriptor, first, static_cast<int16_t>(field - 1));
}

int ListPosition(const ArchiveDescriptor& descriptor, int16_t field) { return ScreenColumn(descriptor, 1, field); }

int RecordPosition(const ArchiveDescriptor& descriptor, int16_t field) {
  return static_cast<int>(FieldStart(descriptor, field)) + 1;
}
