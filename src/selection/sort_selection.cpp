// "Ordina" and "Unico".
#include "selection/sort_selection.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/files/safe_file.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/field_list.h"
#include "selection/selection_file.h"

namespace {

// The sorted work file is written in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 16 * 1024;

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
  // A pause of no time shows the screen now, before the work.
  program.io.clock.Pause(0);
}

// The texts of field f that the sort lines of the selection's records
// hold, read in order, all of one length, one after the other.
std::string SortTexts(Program& program, int f, const std::vector<int32_t>& selection) {
  const std::size_t length = std::min<std::size_t>(std::max<int>(program.descriptor.fields[f].width, 0), kSortedTextLength);
  std::string texts(selection.size() * length, ' ');
  std::string text;
  ReadEachRecordInFileOrder(program, selection, [&](std::size_t k) {
    text.clear();
    AppendSortText(text, FieldText(program, f));
    texts.replace(k * length, length, text, 0, length);
    return true;
  });
  return texts;
}

// The place of a sort line among the selection's: 4 bytes a record, the
// least the order can take.
using SortEntry = uint32_t;

// The sort lines of a selection, held as its record numbers and the texts
// of the lines, all of one length, one after the other.
class SortLines {
 public:
  SortLines(const std::vector<int32_t>& selection, std::string texts)
      : selection_(selection),
        texts_(std::move(texts)),
        textLength_(selection.empty() ? 0 : texts_.size() / selection.size()) {}

  std::string_view Text(std::size_t k) const { return std::string_view(texts_).substr(k * textLength_, textLength_); }

  // The lines in ascending order of their texts (so of their keys, which
  // all end with the same quote); lines of equal texts keep their order.
  std::vector<SortEntry> InKeyOrder() const {
    std::vector<SortEntry> entries(selection_.size());
    std::iota(entries.begin(), entries.end(), 0);
    std::sort(entries.begin(), entries.end(), [this](SortEntry a, SortEntry b) {
      const int order = CompareKeys(Text(a), Text(b));
      return order < 0 || (order == 0 && a < b);
    });
    return entries;
  }

  // Writes the work file with the lines in the order given, a piece at a time.
  void Write(const std::filesystem::path& path, const std::vector<SortEntry>* order) const {
    std::string piece;
    piece.reserve(kPieceBytes + 256);
    std::size_t k = 0;
    WriteWorkFileInPieces(path, [&]() -> std::string_view {
      piece.clear();
      for (; k < selection_.size() && piece.size() < kPieceBytes; ++k) {
        const std::size_t place = order ? (*order)[k] : k;
        AppendSortLine(piece, selection_[place], Text(place));
      }
      return piece;
    });
  }

 private:
  const std::vector<int32_t>& selection_;
  std::string texts_;
  std::size_t textLength_;
};

// The current selection sorted on field f through the work files, none of
// which is left; empty when the selection holds no number.
std::vector<int32_t> SortedOnField(Program& program, int f) {
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  if (selection.empty()) return {};
  {
    const SortLines lines(selection, SortTexts(program, f, selection));
    lines.Write(WorkPath(program, kSortInput), nullptr);
    const std::vector<SortEntry> order = lines.InKeyOrder();
    lines.Write(WorkPath(program, kSortOutput), &order);
  }
  RemoveFile(WorkPath(program, kSortInput));
  std::vector<int32_t> sorted = ReadWorkFileNumbers(WorkPath(program, kSortOutput));
  RemoveFile(WorkPath(program, kSortOutput));
  return sorted;
}

// The sorted records kept to the first of each run of equal texts of field f.
void KeepFirstOfEachText(Program& program, int f, std::vector<int32_t>& sorted) {
  std::vector<bool> first(sorted.size());
  std::string previous;
  ReadEachRecord(program, sorted, [&](std::size_t k) {
    const std::string_view text = FieldText(program, f);
    first[k] = k == 0 || text != previous;
    if (first[k]) previous = text;
    return true;
  });
  std::size_t kept = 0;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (first[k]) sorted[kept++] = sorted[k];
  }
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
  RenameWorkFile(SelectionPath(program, kPendingSelection), SelectionPath(program, kCurrentSelection));
  program.workspace.selectionSize = static_cast<int32_t>(kept.size());
}
