// "Ordina" and "Unico".
#include "selection/sort_selection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <type_traits>
#include <string>
#include <utility>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/files/safe_file.h"
#include "platform/files/scratch_file.h"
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

// The sort holds the lines of a run of the selection at a time, sorts them
// and keeps them in a scratch file, then merges the runs: some 24 bytes a
// line of one run, however long the selection.
constexpr std::size_t kRunLines = 4096;
// Lines of each run read back from the scratch file at a time while merging.
constexpr std::size_t kMergeLines = 256;

// A sort line as the sort holds it: the text of its field (the first
// length bytes), its record number, and its place in the selection, which
// orders lines of equal texts.
struct SortItem {
  std::array<char, kSortedTextLength> text;
  int32_t number;
  uint32_t place;
};
static_assert(std::is_trivially_copyable_v<SortItem>);

class SortRuns {
 public:
  SortRuns(Program& program, int f, const std::vector<int32_t>& selection)
      : program_(program), field_(f), selection_(selection), scratch_(program.dataDir),
        length_(std::min<std::size_t>(std::max<int>(program.descriptor.fields[f].width, 0), kSortedTextLength)),
        runLines_(scratch_.IsOpen() ? kRunLines : std::max<std::size_t>(selection.size(), 1)) {}

  // Writes the lines in the selection's order to path, sorting each run of
  // them on the way.
  void WriteInput(const std::filesystem::path& path) {
    std::string piece;
    std::size_t next = 0, written = 0;  // lines of the selection read, lines of run_ written
    WriteWorkFileInPieces(path, [&]() -> std::string_view {
      piece.clear();
      while (piece.size() < kPieceBytes) {
        if (written == run_.size()) {
          if (!run_.empty()) KeepRun();
          written = 0;
          if (next == selection_.size()) break;
          ReadRun(next, std::min(runLines_, selection_.size() - next));
          next += run_.size();
        }
        AppendSortLine(piece, run_[written].number, Text(run_[written]));
        ++written;
      }
      return piece;
    });
  }

  // Writes the lines in ascending order of their texts to path, lines of
  // equal texts in the selection's order.
  void WriteOutput(const std::filesystem::path& path) {
    std::vector<Cursor> cursors(runs_);
    for (std::size_t r = 0; r < runs_; ++r) {
      cursors[r].next = r * runLines_;
      cursors[r].end = std::min(selection_.size(), (r + 1) * runLines_);
      Refill(cursors[r]);
    }
    // The runs whose next line comes first on top.
    const auto later = [this, &cursors](std::size_t a, std::size_t b) { return Before(cursors[b].Head(), cursors[a].Head()); };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> heads(later);
    for (std::size_t r = 0; r < runs_; ++r) heads.push(r);
    std::string piece;
    WriteWorkFileInPieces(path, [&]() -> std::string_view {
      piece.clear();
      while (piece.size() < kPieceBytes && !heads.empty()) {
        const std::size_t r = heads.top();
        heads.pop();
        Cursor& cursor = cursors[r];
        AppendSortLine(piece, cursor.Head().number, Text(cursor.Head()));
        if (++cursor.at == cursor.lines.size()) Refill(cursor);
        if (!cursor.lines.empty()) heads.push(r);
      }
      return piece;
    });
  }

 private:
  // The lines of one run being merged: those read back, and where the rest lie.
  struct Cursor {
    std::vector<SortItem> lines;
    std::size_t at = 0;
    std::size_t next = 0, end = 0;  // the places of the run's lines not read back yet
    const SortItem& Head() const { return lines[at]; }
  };

  std::string_view Text(const SortItem& item) const { return std::string_view(item.text.data(), length_); }
  bool Before(const SortItem& a, const SortItem& b) const {
    const int order = CompareKeys(Text(a), Text(b));
    return order < 0 || (order == 0 && a.place < b.place);
  }

  // The lines of the selection from first on into run_, in its order.
  void ReadRun(std::size_t first, std::size_t count) {
    const std::vector<int32_t> numbers(selection_.begin() + static_cast<std::ptrdiff_t>(first),
                                       selection_.begin() + static_cast<std::ptrdiff_t>(first + count));
    run_.assign(count, SortItem{});
    std::string text;
    ReadEachRecordInFileOrder(program_, numbers, [&](std::size_t k) {
      text.clear();
      AppendSortText(text, FieldText(program_, field_));
      std::copy_n(text.begin(), std::min(text.size(), length_), run_[k].text.begin());
      run_[k].number = numbers[k];
      run_[k].place = static_cast<uint32_t>(first + k);
      return true;
    });
  }

  // Sorts run_ and keeps it in the scratch file, or, without one, in memory.
  void KeepRun() {
    std::sort(run_.begin(), run_.end(), [this](const SortItem& a, const SortItem& b) { return Before(a, b); });
    if (scratch_.IsOpen()) {
      scratch_.Append(std::string_view(reinterpret_cast<const char*>(run_.data()), run_.size() * sizeof(SortItem)));
    } else {
      held_ = std::move(run_);
    }
    run_.clear();
    ++runs_;
  }

  // The cursor's next lines read back; none at the end of its run.
  void Refill(Cursor& cursor) {
    cursor.at = 0;
    if (!scratch_.IsOpen()) {
      cursor.lines = std::move(held_);
      held_.clear();
      cursor.next = cursor.end;
      return;
    }
    const std::size_t count = std::min(kMergeLines, cursor.end - cursor.next);
    cursor.lines.resize(count);
    scratch_.ReadAt(cursor.next * sizeof(SortItem), reinterpret_cast<char*>(cursor.lines.data()), count * sizeof(SortItem));
    cursor.next += count;
  }

  Program& program_;
  const int field_;
  const std::vector<int32_t>& selection_;
  ScratchFile scratch_;
  const std::size_t length_;
  const std::size_t runLines_;
  std::vector<SortItem> run_, held_;
  std::size_t runs_ = 0;
};

// The current selection sorted on field f through the work files, none of
// which is left; empty when the selection holds no number.
std::vector<int32_t> SortedOnField(Program& program, int f) {
  {
    const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
    if (selection.empty()) return {};
    SortRuns runs(program, f, selection);
    runs.WriteInput(WorkPath(program, kSortInput));
    runs.WriteOutput(WorkPath(program, kSortOutput));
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
  ReadEachFieldText(program, sorted, f, [&](std::size_t k, std::string_view text) {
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
  std::string piece;
  std::size_t k = 0;
  WriteWorkFileInPieces(WorkPath(program, kSortInput), [&]() -> std::string_view {
    piece.clear();
    for (; k < numbers.size() && piece.size() < kPieceBytes; ++k) {
      piece += '"';
      piece += FiveDigitForm(numbers[k]);
      piece += "\"\r\n";
    }
    return piece;
  });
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
