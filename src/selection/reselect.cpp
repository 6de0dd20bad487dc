// "Riseleziona" and "Aggiungi".
#include "selection/reselect.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/terminal/keyboard.h"
#include "platform/files/safe_file.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/criteria.h"
#include "selection/engine_screen.h"
#include "selection/field_list.h"
#include "selection/selection_file.h"
#include "selection/workspace.h"

namespace {

// The position in this list, counted from 1 with the separators included, is the criterion's
// number: AskCriterion casts the choice straight to SelectionCriterion. Adding, removing or moving
// a row means changing that enum and kReturn as well.
constexpr EngineMenuItem kCriteriaMenu[] = {
    {"Uguale", "Separa i dati   uguali a ... (ABC o *ABC)"},
    {"Diverso", "Separa i dati   diversi da ... (ABC o *ABC)"},
    {"Assomiglia", "Separa i dati   simili a ..."},
    {kMenuSeparator, ""},
    {"Superiore", "Separa i dati   maggiori di ..."},
    {"Inferiore", "Separa i dati   minori di ..."},
    {"Limite Inf./Sup.", "Separa i dati   uguali o superiori a ...   ed uguali o inferiori a ..."},
    {kMenuSeparator, ""},
    {"Carattere", "Separa i dati che   hanno/non hanno   un certo carattere ..."},
    {kMenuSeparator, ""},
    {"Ritorno", "Non seleziona e ritorna al menu di selezione"},
};

// The position of "Ritorno" in the menu above: seven criteria and three separators come before it.
constexpr int kReturn = 11;

// What a step of the reselection leads to.
enum class Next { Restart, Menu, Pass };

// The field to test, from the list of fields; nothing when the entry is empty.
Next AskField(Program& program, int16_t& field) {
  TextScreen& screen = program.io.screen;
  const SelectionWorkspace& workspace = program.workspace;
  if (workspace.additiveMode == 1) {
    ShowOperationHeading(program, "Riselezione Additiva", 30);
  } else {
    ShowOperationHeading(program, "Riseleziona", 34);
  }
  screen.Color(8, 7);
  screen.PrintAt(5, 22, "La selezione in corso è di"_cp);
  screen.Print(NumberText(workspace.selectionSize) + " dati");
  screen.Color(0, 7);
  screen.PrintAt(8, 5, "Per riselezionare sono utilizzabili i seguenti campi:");
  screen.NewLine();
  ShowFieldList(program, 9);
  screen.NewLine();
  screen.NewLine();
  PrintAtColumn(screen, 5, "Quale utilizzo ? ");
  AskEntry(program, 2, 1);
  // The text is tested and not the value, since a typed 0 chooses the record number.
  if (program.entry.entryText.empty()) return Next::Menu;
  const double value = program.entry.entryValue;
  // The range is checked on the value as typed, before it is narrowed to 16 bits, so a large
  // number cannot wrap round to a valid field. A number outside the list brings the same screen up
  // again.
  if (value > program.descriptor.fieldCount || value < 0) return Next::Restart;
  field = RoundToInt16(value);
  return Next::Pass;
}

// The character screen: position, presence or absence, and the character.
Next AskCharacter(Program& program, int width, CriterionTest& test) {
  TextScreen& screen = program.io.screen;
  screen.Color(0, 7);
  screen.Cls();
  screen.PrintAt(2, 28, "Selezione per carattere");
  for (int i = 0; i < 3; ++i) screen.NewLine();
  PrintAtColumn(screen, 5, "Il campo che seleziona contiene" + NumberText(width) + " Caratteri:");
  screen.NewLine();
  PrintAtColumn(screen, 5, "Quale posizione ha il carattere che opera la selezione ? ");
  AskEntry(program, 2, 1);
  const double position = program.entry.entryValue;
  // A position must lie from 1 to the field's width. The rounded value is tested too, because a
  // fraction such as 0.3 is not 0 but could round to it.
  if (position == 0 || position > width || RoundToInt32(position) < 1) return Next::Restart;
  test.charPosition = static_cast<float>(position);

  screen.NewLine();
  PrintAtColumn(screen, 5, "Il carattere che seleziona deve essere  Presente o Assente ? ");
  int answer = 0;
  while (answer != 'P' && answer != 'A') {
    const Key pressed = program.io.keyboard.ReadWholeKey();
    // Extended keys count as 0, so that the code of an arrow or function key cannot pass for a
    // letter. The loop goes on until P or A, in either case, is pressed.
    answer = pressed.Extended() ? 0 : UpperCase(pressed.code);
  }
  std::string word = answer == 'P' ? "PRESENTE" : " ASSENTE";
  test.charPresent = answer == 'P' ? 1 : 0;
  screen.Color(15, 7);
  screen.Print(word);
  screen.NewLine();
  screen.Color(0, 7);
  // Turns the adjective into the noun for the next question: "PRESENTE" is cut to "PRESEN" and
  // becomes "PRESENZA", and " ASSENTE" becomes " ASSENZA". The blank before "ASSENTE" makes both
  // words eight characters long, so one cut serves both.
  word = word.substr(0, 6) + "ZA";

  screen.NewLine();
  PrintAtColumn(screen, 5,
                "Di quale carattere in posizione" + NumberText(RoundToInt32(position)) + " vuoi la " + word + " ? ");
  AskEntry(program, 1, 0);
  // Must come before the first character is taken, as an empty entry has none.
  if (program.entry.entryText.empty()) return Next::Restart;
  test.charWanted = program.entry.entryText[0];
  return Next::Pass;
}

// The criterion and its condition; the field is known.
Next AskCriterion(Program& program, int16_t field, CriterionTest& test) {
  TextScreen& screen = program.io.screen;
  screen.Cls();
  const std::string title = "Selezione su " + program.descriptor.fields[field].name + " partendo da" +
                            NumberText(program.workspace.selectionSize) + " dati";
  screen.Color(9, 7);
  screen.PrintAt(1, CentredColumn(title, TextScreen::kMaxColumns), title);
  PrintRule(screen, 2);
  screen.Color(0, 7);
  screen.NewLine();
  ShowEngineMenu(program, kCriteriaMenu, 6);

  const int choice = program.menuChoice;
  if (choice == kReturn || choice == 0) return Next::Menu;
  test.criterion = static_cast<SelectionCriterion>(choice);
  if (field == 0 && (test.criterion == SelectionCriterion::Different || test.criterion == SelectionCriterion::CharacterAt)) {
    return Next::Restart;
  }
  if (test.criterion == SelectionCriterion::CharacterAt) {
    return AskCharacter(program, program.descriptor.fields[field].width, test);
  }
  screen.NewLine();
  screen.NewLine();
  if (test.criterion == SelectionCriterion::Between) {
    while (true) {
      const std::string line =
          AskTextLine(program, " Limite inferiore e superiore separati da uno spazio: ", false);
      if (line.empty()) return Next::Menu;
      const auto blank = line.find(' ');
      if (blank != std::string::npos) {
        test.lowerLimit = UpperCase(line.substr(0, blank));
        test.upperLimit = UpperCase(line.substr(blank + 1));
        return Next::Pass;
      }
      RefuseLine(program);
    }
  }
  if (!(test.criterion == SelectionCriterion::Equal && field == 0)) {
    test.condition = UpperCase(AskTextLine(program, "  La condizione che seleziona è ... : "_cp));
  }
  return Next::Pass;
}

// Record numbers typed one by one, until one outside the archive.
std::vector<int32_t> TypedRecordNumbers(Program& program) {
  std::vector<int32_t> numbers;
  while (true) {
    program.io.screen.NewLine();
    const double value = AskNumberLine(program, "     Posizione (0=FINE) : ");
    // 0 ends the list, and so does any number past the last record. The numbers stay in the order
    // typed, and one typed twice is kept twice.
    if (value < 1 || value > program.archive.recordCount) return numbers;
    numbers.push_back(RoundToInt32(value));
  }
}

// The records of the current selection that pass the test on the field.
std::vector<int32_t> PassingRecords(Program& program, const std::vector<int32_t>& selection, int16_t field,
                                    const CriterionTest& test) {
  std::vector<int32_t> passed;
  const FieldTest fieldTest(test, field == 0 ? FieldKind::Text : program.descriptor.fields[field].kind);
  if (field == 0) {
    for (const int32_t n : selection) {
      if (fieldTest.Passes(NumberText(n))) passed.push_back(n);
    }
    return passed;
  }
  ReadEachFieldText(program, selection, field, [&](std::size_t k, std::string_view text) {
    if (fieldTest.Passes(text)) passed.push_back(selection[k]);
    return true;
  });
  return passed;
}

// Makes the confirmed result the current selection.
void ApplyResult(Program& program, const std::vector<int32_t>& passed) {
  SelectionWorkspace& workspace = program.workspace;
  if (workspace.additiveMode == 0) {
    // RunPass has just written the result to the pending file, so the rename alone makes it the
    // current selection.
    RenameWorkFile(SelectionPath(program, kPendingSelection), SelectionPath(program, kCurrentSelection));
    workspace.selectionSize = static_cast<int32_t>(passed.size());
    return;
  }
  program.io.screen.NewLine();
  std::vector<int32_t> joined = ReadSelection(program, kPreviousSelection);
  // The earlier selection comes first and the new records follow, with no sorting and no removal
  // of duplicates: 3, 5 joined with 5, 9 gives 3, 5, 5, 9 and a size of 4.
  joined.insert(joined.end(), passed.begin(), passed.end());
  WriteSelection(program, kCurrentSelection, joined);
  workspace.selectionSize = static_cast<int32_t>(joined.size());
  // The two source files are removed only once the joined selection has been written.
  RemoveFile(SelectionPath(program, kPendingSelection));
  RemoveFile(SelectionPath(program, kPreviousSelection));
}

// The pass, the count and the confirmation; false when the answer is "N".
bool RunPass(Program& program, int16_t field, const CriterionTest& test) {
  TextScreen& screen = program.io.screen;
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  // With nothing to select from, true ends Reselect; false would bring the field question up again
  // without end.
  if (selection.empty()) return true;
  const std::vector<int32_t> passed = field == 0 && test.criterion == SelectionCriterion::Equal
                                          ? TypedRecordNumbers(program)
                                          : PassingRecords(program, selection, field, test);
  // Written before the question, because ApplyResult renames this file. After a "no" the current
  // selection is still as it was, and the next round overwrites the pending one.
  WriteSelection(program, kPendingSelection, passed);

  screen.NewLine();
  PrintAtColumn(screen, 30, "Selezionati n." + NumberText(static_cast<int32_t>(passed.size())) + " Dati");
  screen.NewLine();
  screen.Color(4, 7);
  screen.NewLine();
  PrintAtColumn(screen, 35, "Confermi ? ");
  screen.Color(0, 7);
  if (!AnsweredYes(program)) return false;
  ApplyResult(program, passed);
  return true;
}

}  // namespace

// Each round asks for the field, then the criterion, then runs the pass. Restart and a result that
// is not confirmed both begin a new round; Menu and a confirmed result end it.
void Reselect(Program& program) {
  while (true) {
    int16_t field = 0;
    // Made anew in each round, so no limit or condition from an abandoned attempt reaches the next
    // pass.
    CriterionTest test;
    Next next = AskField(program, field);
    if (next == Next::Pass) next = AskCriterion(program, field, test);
    if (next == Next::Menu) return;
    if (next == Next::Pass && RunPass(program, field, test)) return;
  }
}

// An addition is a reselection from the whole archive whose result is joined to the old selection.
// The old one must be set aside before SelectWholeArchive, since ApplyResult reads it back from
// the previous file.
void AddToSelection(Program& program) {
  SelectionWorkspace& workspace = program.workspace;
  workspace.previousSize = workspace.selectionSize;
  const std::filesystem::path current = SelectionPath(program, kCurrentSelection);
  if (std::filesystem::exists(current)) {
    RenameWorkFile(current, SelectionPath(program, kPreviousSelection));
  } else {
    // An empty file is written so that ApplyResult joins the result to nothing, and not to a
    // previous selection left from another time.
    WriteSelection(program, kPreviousSelection, {});
  }
  SelectWholeArchive(program);
  // Makes AskField show the additive heading and ApplyResult join the result where it would
  // otherwise replace the selection.
  workspace.additiveMode = 1;
  Reselect(program);
}
