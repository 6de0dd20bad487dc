// "Ordina" and "Unico".
#include "selection/sort_selection.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/field_list.h"
#include "selection/selection_file.h"

namespace {

// The sorted work file is written in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 64 * 1024;

std::filesystem::path WorkPath(const Program& program, const char* name) { return program.dataDir / name; }

// Keys compare byte by byte by code page 437 codes with the letters in
// capitals, a beginning before the whole: below 0, 0 or above 0 as a comes
// before b, equals it or comes after it.
int CompareKeys(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = UpperCase(static_cast<unsigned char>(a[i]));
    const int y = UpperCase(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : static_cast<int>(a.size() > b.size());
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

// The sort input's text: a sort line for each record of the selection,
// read in order, so that the field's texts are never held beside it.
std::string SortInput(Program& program, int f, const std::vector<int32_t>& selection) {
  std::string input;
  input.reserve(selection.size() * SortLine(99999, std::string(program.descriptor.fields[f].width, ' ')).size());
  ReadEachRecord(program, selection, [&](std::size_t k) {
    UnpackField(program, f);
    AppendSortLine(input, selection[k], program.archive.fieldValues[f]);
    return true;
  });
  return input;
}

// A line of the sort input to be sorted, as a number: from the top, the
// first 3 bytes of the line's key with the letters in capitals (missing
// bytes as 0), the key's length, and where the key starts. Most lines are
// put in order by the first bytes alone; the key, the text after the
// quoted record number and the comma up to the CR LF, is never longer than
// 16 bytes.
using SortEntry = uint64_t;
constexpr std::size_t kPrefixBytes = 3;

std::size_t KeyStart(SortEntry entry) { return entry & 0xFFFFFFFF; }
std::size_t KeyLength(SortEntry entry) { return (entry >> 32) & 0xFF; }
SortEntry KeyPrefix(SortEntry entry) { return entry >> 40; }
std::string_view KeyOf(std::string_view input, SortEntry entry) {
  return input.substr(KeyStart(entry), KeyLength(entry));
}

// The entry of the line that starts there and ends before lineEnd's CR LF.
SortEntry EntryOfLine(std::string_view input, std::size_t start, std::size_t lineEnd) {
  const std::size_t keyStart = input.find('"', start + 1) + 3;
  const std::string_view key = input.substr(keyStart, lineEnd - keyStart);
  SortEntry prefix = 0;
  for (std::size_t i = 0; i < kPrefixBytes; ++i) {
    prefix = prefix << 8 | (i < key.size() ? UpperCase(static_cast<unsigned char>(key[i])) : 0);
  }
  return prefix << 40 | SortEntry{key.size()} << 32 | keyStart;
}

// The whole line of an entry, with its CR LF.
std::string_view LineOf(std::string_view input, SortEntry entry) {
  const std::size_t end = KeyStart(entry) + KeyLength(entry) + 2;
  const std::size_t start = input.rfind('\n', KeyStart(entry)) + 1;  // npos + 1 is 0, the first line
  return input.substr(start, end - start);
}

// The record number of an entry's line.
int32_t NumberOf(std::string_view input, SortEntry entry) {
  const std::string_view line = LineOf(input, entry);
  int32_t number = 0;
  std::from_chars(line.data() + 1, line.data() + line.size(), number);
  return number;
}

// The sort input's lines in ascending order of their keys; lines of equal
// keys keep their order.
std::vector<SortEntry> LinesInKeyOrder(std::string_view input) {
  std::vector<SortEntry> entries;
  for (std::size_t start = 0; start < input.size();) {
    const std::size_t end = input.find('\n', start);
    entries.push_back(EntryOfLine(input, start, end - 1));
    start = end + 1;
  }
  std::sort(entries.begin(), entries.end(), [input](SortEntry a, SortEntry b) {
    if (KeyPrefix(a) != KeyPrefix(b)) return KeyPrefix(a) < KeyPrefix(b);
    const int order = CompareKeys(KeyOf(input, a), KeyOf(input, b));
    return order < 0 || (order == 0 && KeyStart(a) < KeyStart(b));
  });
  return entries;
}

// The sort input's lines in the order given, as "SORTOUT.QPK".
void WriteSortOutput(const Program& program, std::string_view input, const std::vector<SortEntry>& order) {
  std::string piece;
  piece.reserve(kPieceBytes + 256);
  std::size_t k = 0;
  WriteWorkFileInPieces(WorkPath(program, kSortOutput), [&]() -> std::string_view {
    piece.clear();
    for (; k < order.size() && piece.size() < kPieceBytes; ++k) piece += LineOf(input, order[k]);
    return piece;
  });
}

// The current selection sorted on field f through the work files, none of
// which is left; empty when the selection holds no number.
std::vector<int32_t> SortedOnField(Program& program, int f) {
  std::string input;
  {
    const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
    if (selection.empty()) return {};
    input = SortInput(program, f, selection);
  }
  WriteWorkFile(WorkPath(program, kSortInput), input);
  const std::vector<SortEntry> order = LinesInKeyOrder(input);
  WriteSortOutput(program, input, order);
  RemoveFile(WorkPath(program, kSortInput));
  std::vector<int32_t> sorted;
  sorted.reserve(order.size());
  for (const SortEntry entry : order) sorted.push_back(NumberOf(input, entry));
  RemoveFile(WorkPath(program, kSortOutput));
  return sorted;
}

// The sorted records kept to the first of each run of equal texts of field f.
void KeepFirstOfEachText(Program& program, int f, std::vector<int32_t>& sorted) {
  std::string previous;
  std::size_t kept = 0;
  ReadEachRecord(program, sorted, [&](std::size_t k) {
    UnpackField(program, f);
    const std::string& text = program.archive.fieldValues[f];
    if (k == 0 || text != previous) {
      previous = text;
      sorted[kept++] = sorted[k];
    }
    return true;
  });
  sorted.resize(kept);
}

// Each record number of the current selection once, from the smallest up;
// "SORTIN.QPK", which stays behind, holds the selection's numbers in their
// order. Empty when the selection holds no number.
std::vector<int32_t> EachNumberOnce(Program& program) {
  std::vector<int32_t> numbers = ReadSelection(program, kCurrentSelection);
  if (numbers.empty()) return {};
  {
    std::string input;
    input.reserve(numbers.size() * 9);
    for (const int32_t n : numbers) {
      input += '"';
      input += FiveDigitForm(n);
      input += "\"\r\n";
    }
    WriteWorkFile(WorkPath(program, kSortInput), input);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

std::vector<std::string> SortedByText(std::vector<std::string> lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return CompareKeys(SortKey(a), SortKey(b)) < 0;
  });
  return lines;
}

void SortSelection(Program& program) {
  const double value = AskSortField(program, "Ordinamento", 34, "I campi utilizzabili per l'ordinamento sono:",
                                    "Quale utilizzo ? ");
  if (value > program.descriptor.fieldCount || value < 1) return;
  ShowPleaseWait(program, 20);
  program.io.screen.NewLine();
  const std::vector<int32_t> sorted = SortedOnField(program, RoundToInt16(value));
  if (!sorted.empty()) WriteSelection(program, kCurrentSelection, sorted);
}

void MakeUnique(Program& program) {
  const double value =
      AskSortField(program, "Unico", 37, "Campi disponibili:", "Quale campo dovrà avere valori unici : "_cp);
  if (value > program.descriptor.fieldCount || value < 0) return;
  ShowPleaseWait(program, 4);
  const int f = RoundToInt16(value);
  std::vector<int32_t> kept = f > 0 ? SortedOnField(program, f) : EachNumberOnce(program);
  if (kept.empty()) return;
  if (f > 0) KeepFirstOfEachText(program, f, kept);
  WriteSelection(program, kPendingSelection, kept);
  RenameFile(SelectionPath(program, kPendingSelection), SelectionPath(program, kCurrentSelection));
  program.workspace.selectionSize = static_cast<int32_t>(kept.size());
}
