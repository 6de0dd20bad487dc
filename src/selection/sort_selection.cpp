// "Ordina" and "Unico".
#include "selection/sort_selection.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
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

// The sort work file's text: a sort line for each record of the selection.
std::string SortInput(Program& program, int f, const std::vector<int32_t>& selection) {
  const std::string texts = FieldOfRecords(program, f, selection);
  const std::size_t width = program.descriptor.fields[f].width;
  std::string input;
  for (std::size_t k = 0; k < selection.size(); ++k) {
    input += SortLine(selection[k], std::string_view(texts).substr(k * width, width));
  }
  return input;
}

// Sorts the current selection on field f through the work files, none of
// which is left; false when the selection holds no number.
bool SortOnField(Program& program, int f) {
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  if (selection.empty()) return false;
  WriteWorkFile(WorkPath(program, kSortInput), SortInput(program, f, selection));
  WriteWorkFile(WorkPath(program, kSortOutput), JoinedLines(SortedByText(ReadWorkFile(program, kSortInput))));
  RemoveFile(WorkPath(program, kSortInput));

  const auto sorted = ReadWholeFile(WorkPath(program, kSortOutput), kMaxWorkFileBytes);
  WriteSelection(program, kCurrentSelection, sorted ? WorkFileNumbers(*sorted) : std::vector<int32_t>{});
  RemoveFile(WorkPath(program, kSortOutput));
  return true;
}

// The sorted selection's first record of each run of equal texts of field f.
std::vector<int32_t> FirstOfEachText(Program& program, int f) {
  const std::vector<int32_t> sorted = ReadSelection(program, kCurrentSelection);
  const std::string texts = FieldOfRecords(program, f, sorted);
  const std::size_t width = program.descriptor.fields[f].width;
  std::vector<int32_t> kept;
  std::string_view previous;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const std::string_view text = std::string_view(texts).substr(k * width, width);
    if (text != previous) {
      previous = text;
      kept.push_back(sorted[k]);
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
  WriteWorkFile(WorkPath(program, kSortInput), JoinedLines(lines));

  const std::vector<std::string> written = ReadWorkFile(program, kSortInput);
  // Each line's number found once, not at every comparison.
  std::vector<int32_t> numbers;
  numbers.reserve(written.size());
  for (const std::string& line : written) numbers.push_back(WorkLineNumber(line));
  std::vector<uint32_t> order(written.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&numbers](uint32_t a, uint32_t b) { return numbers[a] < numbers[b]; });
  std::vector<int32_t> kept;
  std::string previous;
  for (const uint32_t i : order) {
    const std::vector<std::string> texts = QuotedTexts(written[i]);
    if (texts.empty() || texts.front() == previous) continue;
    previous = texts.front();
    if (numbers[i] > 0) kept.push_back(numbers[i]);
  }
  return kept;
}

}  // namespace

std::vector<std::string> SortedByText(std::vector<std::string> lines) {
  // Each line's key in capitals, found once and kept side by side: keys
  // compare byte by byte by code page 437 codes, a beginning before the
  // whole. The lines' order is sorted first and the lines are then moved
  // into it, cycle by cycle.
  std::string keys;
  std::vector<uint32_t> keyStart{0};
  keyStart.reserve(lines.size() + 1);
  for (const std::string& line : lines) {
    keys += UpperCase(std::string(SortKey(line)));
    keyStart.push_back(static_cast<uint32_t>(keys.size()));
  }
  const auto key = [&](uint32_t i) {
    return std::string_view(keys).substr(keyStart[i], keyStart[i + 1] - keyStart[i]);
  };
  std::vector<uint32_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&key](uint32_t a, uint32_t b) { return key(a) < key(b); });
  // Place i takes the line at order[i]; a place done points to itself.
  for (uint32_t i = 0; i < order.size(); ++i) {
    if (order[i] == i) continue;
    std::string first = std::move(lines[i]);
    uint32_t place = i;
    while (order[place] != i) {
      const uint32_t from = order[place];
      lines[place] = std::move(lines[from]);
      order[place] = place;
      place = from;
    }
    lines[place] = std::move(first);
    order[place] = place;
  }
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
