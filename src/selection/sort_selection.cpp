// "Ordina" and "Unico".
#include "selection/sort_selection.h"

#include <algorithm>
#include <string>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/field_list.h"
#include "selection/selection_file.h"

namespace {

// Far beyond the work file of any selection.
constexpr std::size_t kMaxWorkFileBytes = std::size_t{1} << 31;

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::filesystem::path WorkPath(const Program& program, const char* name) { return program.dataDir / name; }

std::vector<std::string> ReadWorkFile(const Program& program, const char* name) {
  const auto text = ReadWholeFile(WorkPath(program, name), kMaxWorkFileBytes);
  return text ? WorkFileLines(*text) : std::vector<std::string>{};
}

// The sort key of a line: its text after the quoted record number and the comma.
std::string_view SortKey(std::string_view line) {
  const auto separator = line.find("\",\"");
  return line.substr(separator == std::string_view::npos ? std::min<std::size_t>(9, line.size()) : separator + 3);
}

bool KeyBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return UpperCase(static_cast<unsigned char>(x)) < UpperCase(static_cast<unsigned char>(y));
  });
}

// The screen up to the field list, the question and the field's number;
// the list's columns stand side by side from row 6.
double AskSortField(Program& program, std::string_view heading, int column, std::string_view listCaption,
                    std::string_view question) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, heading, column);
  screen.PrintAt(5, 5, listCaption);
  screen.NewLine();
  ShowFieldList(program, 6);
  screen.NewLine();
  screen.Locate(screen.Row(), 5);
  screen.Print(question);
  AskEntry(program, 2, 1);
  return program.entry.entryValue;
}

void ShowPleaseWait(Program& program, int foreground) {
  TextScreen& screen = program.io.screen;
  screen.NewLine();
  screen.NewLine();
  screen.Color(foreground, 7);
  screen.Locate(screen.Row(), 31);
  screen.Print("A T T E N D E R E");
  screen.NewLine();
  screen.Color(0, 7);
}

// Sorts the current selection on field f through the work files, none of
// which is left; false when the selection holds no number.
bool SortOnField(Program& program, int f) {
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  if (selection.empty()) return false;
  std::string input;
  for (const int32_t n : selection) {
    ReadRecord(program, n);
    UnpackRecord(program);
    input += SortLine(n, program.archive.fieldValues[f]);
  }
  ReplaceFile(WorkPath(program, kSortInput), input);
  ReplaceFile(WorkPath(program, kSortOutput), JoinedLines(SortedByText(ReadWorkFile(program, kSortInput))));
  RemoveFile(WorkPath(program, kSortInput));

  const auto sorted = ReadWholeFile(WorkPath(program, kSortOutput), kMaxWorkFileBytes);
  WriteSelection(program, kCurrentSelection, sorted ? WorkFileNumbers(*sorted) : std::vector<int32_t>{});
  RemoveFile(WorkPath(program, kSortOutput));
  return true;
}

// The sorted selection's first record of each run of equal texts of field f.
std::vector<int32_t> FirstOfEachText(Program& program, int f) {
  std::vector<int32_t> kept;
  std::string previous;
  for (const int32_t n : ReadSelection(program, kCurrentSelection)) {
    ReadRecord(program, n);
    UnpackRecord(program);
    if (program.archive.fieldValues[f] != previous) {
      previous = program.archive.fieldValues[f];
      kept.push_back(n);
    }
  }
  return kept;
}

// Each record number once, from the smallest up, through "SORTIN.QPK",
// which stays behind; empty when the selection holds no number.
std::vector<int32_t> EachNumberOnce(Program& program) {
  std::vector<std::string> lines;
  for (const int32_t n : ReadSelection(program, kCurrentSelection)) lines.push_back("\"" + FiveDigitForm(n) + "\"");
  if (lines.empty()) return {};
  ReplaceFile(WorkPath(program, kSortInput), JoinedLines(lines));

  std::vector<std::string> sorted = ReadWorkFile(program, kSortInput);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return WorkLineNumber(a) < WorkLineNumber(b); });
  std::vector<int32_t> kept;
  std::string previous;
  for (const std::string& line : sorted) {
    const std::vector<std::string> texts = QuotedTexts(line);
    if (texts.empty() || texts.front() == previous) continue;
    previous = texts.front();
    if (const int32_t n = WorkLineNumber(line); n > 0) kept.push_back(n);
  }
  return kept;
}

}  // namespace

std::vector<std::string> SortedByText(std::vector<std::string> lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return KeyBefore(SortKey(a), SortKey(b)); });
  return lines;
}

void SortSelection(Program& program) {
  const double value = AskSortField(program, "Ordinamento", 34, "I campi utilizzabili per l'ordinamento sono:",
                                    "Quale utilizzo ? ");
  if (value > program.descriptor.fieldCount || value < 1) return;
  ShowPleaseWait(program, 20);
  program.io.screen.NewLine();
  SortOnField(program, RoundToInt16(value));
}

void MakeUnique(Program& program) {
  const double value =
      AskSortField(program, "Unico", 37, "Campi disponibili:", "Quale campo dovrà avere valori unici : "_cp);
  if (value > program.descriptor.fieldCount || value < 0) return;
  ShowPleaseWait(program, 4);
  const int f = RoundToInt16(value);
  std::vector<int32_t> kept;
  if (f > 0) {
    if (!SortOnField(program, f)) return;
    kept = FirstOfEachText(program, f);
  } else {
    kept = EachNumberOnce(program);
  }
  if (kept.empty()) return;
  WriteSelection(program, kPendingSelection, kept);
  RenameFile(SelectionPath(program, kPendingSelection), SelectionPath(program, kCurrentSelection));
  program.workspace.selectionSize = static_cast<int32_t>(kept.size());
}
