// Where the record editor's fields stand: the window of fields that fits on
// one 80-column line, its moves by field pages, and each field's place on
// the screen, in a list line and in the record.
#pragma once

#include <cstdint>

#include "core/archive_records.h"

// The last field that fits on the line when it starts at field first.
int16_t LastVisibleField(const ArchiveDescriptor& descriptor, int16_t first);
// The smallest first field from which every field up to the last one fits.
int16_t FirstFieldShowingLast(const ArchiveDescriptor& descriptor);
// The field a page back from field: the 80 columns taken off field by field
// (width plus one) while the field is above 1 and some columns are left.
int16_t PreviousFieldPage(const ArchiveDescriptor& descriptor, int16_t field);

// Columns from 1: the field's screen column when the line starts at first
// (first <= field), its place in a list line (every field and a blank), and
// its place in the record.
int ScreenColumn(const ArchiveDescriptor& descriptor, int16_t first, int16_t field);
int ListPosition(const ArchiveDescriptor& descriptor, int16_t field);
int RecordPosition(const ArchiveDescriptor& descriptor, int16_t field);
// Columns taken by the fields first to last, each with its blank.
int SpanWidth(const ArchiveDescriptor& descriptor, int16_t first, int16_t last);
