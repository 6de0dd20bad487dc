// Times the program's own operations in process, on the scripted terminal,
// over a full archive made by make_archive --generate: start-up, the intake
// search, every reselection criterion, sorting, uniqueness, totals, a
// calculation, a fill, a listing and the record editor's page moves; and,
// as their floor, the bare reads and writes a fill pass is made of.
//   mevra_benchmark [--benchmark_... options] [--pezzi] <archive directory>
// The archive is copied into a work directory first, and every run starts
// from the same files, so runs repeat. A record file a run rewrites is made
// before it as the program's first start makes a user's: copied whole
// (copy_file) and synced; with --pezzi, written 64 KB at a time and synced.
// How the file was last written sets what each small write into it costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "archive/record_editor.h"
#include "core/program.h"
#include "diet/intake.h"
#include "platform/files/text_file.h"
#include "selection/calculation.h"
#include "selection/fill.h"
#include "selection/listing_screen.h"
#include "selection/reselect.h"
#include "selection/selection_file.h"
#include "selection/sort_selection.h"
#include "selection/totals.h"
#include "shell/run_shell.h"
#include "support/test_devices.h"

namespace {
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) { return ReadWholeFile(path, std::string().max_size()).value_or(""); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files every run starts from.
struct Files {
  fs::path workDir;
  std::string recordFileName;
  fs::path pristineRecords;     // the record file as generated, kept aside
  bool inPieces = false;        // rewritten record files are written 64 KB at a time, not copied
  std::string records;          // the record file as generated
  std::string wholeArchive;     // the selection of every record in order
  std::string shuffledRepeats;  // every record in a mixed order, then half of them again
};

Files files;

// A Program on the scripted terminal over the work directory.
struct Run {
  TestIo io;
  Program program{io.platform, files.workDir};

  bool ScreenHolds(const std::string& text) const {
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      if (io.screen.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct Operation {
  std::string name;
  std::string keys;
  std::function<void(Program&)> run;
  bool opensArchive = true;        // false: the operation opens it itself
  bool endsWaitingForKey = false;  // the run ends when it asks for a key after the script; else it returns
  bool rewritesRecords = false;    // the record file is restored before each run
  const std::string* selection = &files.wholeArchive;  // the current selection it starts from, or none
  std::string expectedText{};                          // on the screen once the operation is over
  bool makesSelection = false;                         // the size of the selection it leaves is reported
  int pageMoves = 0;                                   // for the record editor: page moves per run
};

void SyncAndClose(int fd) {
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The record file made anew from the generated one, as the program's first
// start copies it, or written 64 KB at a time; synced either way.
void RestoreRecordFile() {
  const fs::path recordFile = files.workDir / files.recordFileName;
  fs::remove(recordFile);
  if (files.inPieces) {
    const int fd = open(recordFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; fd >= 0 && at < files.records.size(); at += kPiece) {
      if (write(fd, files.records.data() + at, std::min(kPiece, files.records.size() - at)) < 0) break;
    }
    SyncAndClose(fd);
    return;
  }
  fs::copy_file(files.pristineRecords, recordFile);
  SyncAndClose(open(recordFile.c_str(), O_RDONLY | O_CLOEXEC));
}

// The least a fill pass can cost that reads as the program reads and writes
// as it writes: the records read in blocks of 64 KB, each given "  100" in
// the Ca mg field (as "inserimento" writes it), the block written back a
// page of the file at a time (one pwrite for the records inside a page, one
// for a record across a page's edge), then one fsync, as the pass ends; none
// of the program's code. A failed call leaves the file unchanged, which the
// run reports.
void FillWithBareCalls(Program& program) {
  const int fd = open((files.workDir / files.recordFileName).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  const off_t length = program.descriptor.recordLength, page = sysconf(_SC_PAGESIZE);
  constexpr std::size_t kCaStart = 55;
  const off_t perBlock = 64 * 1024 / length;
  std::string block(perBlock * length, ' ');
  for (int32_t first = 0; first < program.archive.recordCount; first += static_cast<int32_t>(perBlock)) {
    const off_t blockStart = static_cast<off_t>(first) * length;
    const ssize_t got = pread(fd, block.data(), block.size(), blockStart);
    if (got <= 0) break;
    const off_t records = std::min<off_t>(got / length, program.archive.recordCount - first);
    for (off_t k = 0; k < records; ++k) std::memcpy(block.data() + k * length + kCaStart, "  100", 5);
    const off_t end = blockStart + records * length;
    for (off_t from = blockStart; from < end;) {
      const off_t inPage = ((from / page + 1) * page - from) / length * length;
      const off_t to = std::min(end, from + std::max(inPage, length));
      if (pwrite(fd, block.data() + (from - blockStart), to - from, from) != to - from) break;
      from = to;
    }
  }
  fsync(fd);
  close(fd);
}

std::string Repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

std::vector<Operation> Operations() {
  const auto reselect = [](const std::string& name, const std::string& keys) {
    return Operation{.name = "riseleziona_" + name,
                     .keys = keys,
                     .run = Reselect,
                     .expectedText = "Selezionati n.",
                     .makesSelection = true};
  };
  constexpr int kPagesEachWay = 50;
  return {
      // A key ends the opening credits at once; the run ends at the main menu.
      {.name = "avvio",
       .keys = "x",
       .run = RunShell,
       .opensArchive = false,
       .endsWaitingForKey = true,
       .selection = nullptr,
       .expectedText = "* * *  MEVRA  * * *"},
      {.name = "ricerca_alimento",
       .keys = "XYZ{Enter}{Enter}",
       .run = EditIntake,
       .selection = nullptr,
       .expectedText = "Alimento: "},
      reselect("uguale", "1{Enter}U{Enter}PANE{Enter}S"),
      reselect("diverso", "1{Enter}D{Enter}PANE{Enter}S"),
      reselect("assomiglia", "1{Enter}A{Enter}PATATE{Enter}S"),
      reselect("superiore", "1{Enter}S{Enter}P{Enter}S"),
      reselect("inferiore", "1{Enter}I{Enter}M{Enter}S"),
      reselect("limiti", "1{Enter}L{Enter}F M{Enter}S"),
      reselect("carattere", "1{Enter}C{Enter}2{Enter}PA{Enter}S"),
      {.name = "ordina", .keys = "1{Enter}", .run = SortSelection, .makesSelection = true},
      {.name = "unico_campo", .keys = "1{Enter}", .run = MakeUnique, .makesSelection = true},
      {.name = "unico_progressivo",
       .keys = "0{Enter}",
       .run = MakeUnique,
       .selection = &files.shuffledRepeats,
       .makesSelection = true},
      // The run ends at the key press that closes the totals.
      {.name = "totalizza", .keys = "", .run = TotalSelection, .endsWaitingForKey = true, .expectedText = "Records n."},
      // KCal. X 1.1 into KCal.
      {.name = "calcolo", .keys = "SX{Enter}NS1.1{Enter}NSS", .run = CalculateOnSelection, .rewritesRecords = true},
      // 100 into Ca mg.
      {.name = "inserimento", .keys = "S100{Enter}NNNNNNNNSNS", .run = FillSelection, .rewritesRecords = true},
      {.name = "inserimento_minimo", .keys = "", .run = FillWithBareCalls, .rewritesRecords = true},
      // At the fastest pace "+" sets; the key that closes the summary comes
      // long after the last record is shown.
      {.name = "visualizza",
       .keys = "{at 1000000}x",
       .run =
           [](Program& p) {
             p.workspace.listingDelay = 1;
             ShowSelection(p);
           },
       .expectedText = "Records visualizzati n."},
      {.name = "editor_pagine",
       .keys = "{Ctrl+Home}" + Repeated("{PgDn}", kPagesEachWay) + "{Ctrl+End}" + Repeated("{PgUp}", kPagesEachWay),
       .run = EditRecords,
       .endsWaitingForKey = true,
       .selection = nullptr,
       .expectedText = "Record:",
       .pageMoves = 2 * kPagesEachWay + 2},
  };
}

// What went wrong in a run, when the operation did not do what its script
// asks for; empty when it did.
std::string Fault(const Run& run, const Operation& operation, bool waitedForKey) {
  if (waitedForKey != operation.endsWaitingForKey) {
    return waitedForKey ? "the operation asked for a key after its script" : "the operation returned early";
  }
  if (!run.io.keyboard.Empty()) return "keys left unread: the operation ended early";
  if (!operation.expectedText.empty() && !run.ScreenHolds(operation.expectedText)) {
    return "the screen does not show \"" + operation.expectedText + "\"";
  }
  if (operation.rewritesRecords && ReadBytes(files.workDir / files.recordFileName) == files.records) {
    return "no record was rewritten";
  }
  return "";
}

void Time(benchmark::State& state, const Operation& operation) {
  int32_t selected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (operation.rewritesRecords) RestoreRecordFile();
    if (operation.selection != nullptr) WriteBytes(files.workDir / kCurrentSelection, *operation.selection);
    auto run = std::make_unique<Run>();
    Program& program = run->program;
    program.descriptor.fields[0] = FieldSpec{.name = "Progressivo"};
    if (operation.opensArchive) {
      LoadDescriptor(program, "Descrive.QPK");
      OpenArchive(program);
      if (operation.selection != nullptr) {
        program.workspace.selectionSize = static_cast<int32_t>(ReadSelection(program, kCurrentSelection).size());
      }
    }
    run->io.keyboard.Type(operation.keys);
    state.ResumeTiming();

    bool waitedForKey = false;
    try {
      operation.run(program);
    } catch (const KeysUsedUp&) {
      waitedForKey = true;
    }

    state.PauseTiming();
    const std::string fault = Fault(*run, operation, waitedForKey);
    if (operation.makesSelection) selected = static_cast<int32_t>(ReadSelection(program, kCurrentSelection).size());
    run.reset();
    state.ResumeTiming();
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
  }
  if (operation.makesSelection) state.counters["selezione"] = selected;
  // The time of one page move, in seconds.
  if (operation.pageMoves > 0) {
    state.counters["per_pagina"] = benchmark::Counter(
        operation.pageMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

// Copies the archive into a fresh work directory and prepares the files
// every run starts from; false when the directory holds no archive.
bool PrepareFiles(const fs::path& archiveDir) {
  if (!fs::exists(archiveDir / "Descrive.QPK")) return false;
  std::string pattern = (fs::temp_directory_path() / "mevra-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  files.workDir = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(archiveDir)) {
    if (entry.path().extension() == ".QPK") fs::copy_file(entry.path(), files.workDir / entry.path().filename());
  }
  Run run;
  Program& program = run.program;
  LoadDescriptor(program, "Descrive.QPK");
  OpenArchive(program);
  files.recordFileName = program.descriptor.archiveName + ".QPK";
  files.records = ReadBytes(files.workDir / files.recordFileName);
  fs::create_directory(files.workDir / "generato");
  files.pristineRecords = files.workDir / "generato" / files.recordFileName;
  fs::copy_file(files.workDir / files.recordFileName, files.pristineRecords);

  const int32_t count = program.archive.recordCount;
  std::vector<int32_t> numbers(static_cast<std::size_t>(count));
  std::iota(numbers.begin(), numbers.end(), 1);
  files.wholeArchive = SelectionText(numbers);
  // Steps of 7919 visit every record once, out of order, when 7919 does not
  // divide the count.
  std::vector<int32_t> mixed;
  for (int64_t i = 0; i < count; ++i) mixed.push_back(static_cast<int32_t>(i * 7919 % count + 1));
  mixed.insert(mixed.end(), mixed.begin(), mixed.begin() + count / 2);
  files.shuffledRepeats = SelectionText(mixed);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  files.inPieces = argc == 3 && std::string_view(argv[1]) == "--pezzi";
  if (files.inPieces) argv[1] = argv[2], argc = 2;
  if (argc != 2) {
    std::cerr << "uso: mevra_benchmark [--benchmark_...] [--pezzi] <cartella dell'archivio>\n";
    return 2;
  }
  if (!PrepareFiles(argv[1])) {
    std::cerr << "mevra_benchmark: nessun archivio in " << argv[1] << '\n';
    return 1;
  }
  for (const Operation& operation : Operations()) {
    benchmark::RegisterBenchmark(operation.name.c_str(),
                                 [operation](benchmark::State& state) { Time(state, operation); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(files.workDir, ignored);
  return 0;
}
