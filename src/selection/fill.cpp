// "Inserimento".
#include "selection/fill.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/program.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/bulk_pass.h"
#include "selection/engine_screen.h"
#include "selection/maintenance.h"

std::string FittedFillValue(std::string_view fillValue, const FieldSpec& field) {
  // A negative width becomes 0 here, because its conversion to std::size_t would give a huge
  // length. With width 6, "12" becomes four blanks and "12" in a Number field, and "12" and four
  // blanks in any other.
  const std::size_t width = std::max<int>(field.width, 0);
  return field.kind == FieldKind::Number ? RightAligned(fillValue, width) : LeftAligned(fillValue, width);
}

bool IsAccessWord(const Program& program, const std::string& fillValue) {
  return UpperCase(fillValue) == UpperCase(program.settings.accessWord);
}

namespace {
// One question per field, in red for a key field; sets pick.
void AskFieldsToFill(Program& program) {
  TextScreen& screen = program.io.screen;
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    const bool key = program.descriptor.fields[i].isKey == 1;
    screen.Color(key ? 4 : 1, 7);
    PrintAtColumn(screen, 5, program.descriptor.fields[i].name);
    screen.Color(0, 7);
    PrintAtColumn(screen, 45, key ? "Campo chiave: riempio ? " : "Riempio ? ");
    // Yes and no are both stored, so a pick left by an earlier operation cannot put a field into
    // this fill.
    program.workspace.pick[i] = AnsweredYes(program) ? 1 : 0;
    StartFreshLine(screen);
  }
}
}  // namespace

void FillSelection(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Inserimento Automatico", 29);
  screen.NewLine();
  PrintAtColumn(screen, 5, "Eseguo inserimento automatico nei campi del selezionato ? ");
  if (!AnsweredYes(program)) return;
  screen.NewLine();
  const std::string fillValue = AskTextLine(program, "    Riempio i campi con: ");
  screen.NewLine();
  screen.NewLine();
  // Tested before any field is picked: the access word leads to the counters and returns, so it is
  // never written into the records.
  if (IsAccessWord(program, fillValue)) {
    MaintainCounters(program);
    return;
  }
  AskFieldsToFill(program);
  program.io.tone.Beep();
  screen.NewLine();
  screen.NewLine();
  screen.Color(4, 7);
  PrintAtColumn(screen, 34, "Confermi ? ");
  // The answer is kept in a variable so that the colour is set back on both paths, whether the
  // fill goes ahead or not.
  const bool confirmed = AnsweredYes(program);
  screen.Color(0, 7);
  if (!confirmed) return;
  // Each chosen field's new text, fitted once; the pass copies it into place.
  std::vector<std::pair<FieldPlace, std::string>> fills;
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    if (program.workspace.pick[i] != 1) continue;
    fills.emplace_back(PlaceOfField(program, i), FittedFillValue(fillValue, program.descriptor.fields[i]));
  }
  // Each text must be exactly as long as the place it replaces. That keeps the record's length,
  // and with it the start of every later place, unchanged while the replacements are made one
  // after another.
  RewriteSelectedRecords(program, [&fills](std::string& record) {
    for (const auto& [place, text] : fills) record.replace(place.start, place.width, text);
  });
}
