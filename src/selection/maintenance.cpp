// The maintenance mode of the archive's counters.
#include "selection/maintenance.h"

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "kit/yes_no.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"

namespace {
// The three counters side by side in print zones.
void ShowCounters(Program& program) {
  TextScreen& screen = program.io.screen;
  const ArchiveFile& archive = program.archive;
  screen.Print(" Records Memorizzati: " + NumberText(archive.recordCount) + " ");
  screen.NextZone();
  screen.Print("Aggiornati.QPK: " + NumberText(archive.updatedCount) + " ");
  screen.NextZone();
  screen.Print("Aggiornati.XXX: " + NumberText(archive.otherUpdatedCount) + " ");
  screen.NewLine();
}

// A count of records from 0 to baseRecord; any other is asked again, since
// the record editor and the bulk operations would write records past the
// data records, over the counters themselves.
int32_t AskRecordCount(Program& program, std::string_view prompt) {
  while (true) {
    const int32_t count = RoundToInt32(AskNumberLine(program, prompt));
    if (count >= 0 && count <= program.descriptor.baseRecord) return count;
    RefuseLine(program);
  }
}
}  // namespace

void MaintainCounters(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.Cls();
  screen.PrintAt(4, 18, "Opzione riservata e pericolosa per gli archivi");
  screen.NewLine();
  screen.NewLine();
  PrintAtColumn(screen, 28, "ATTENTO: vuoi continuare ? ");
  if (!AnsweredYes(program)) return;
  screen.NewLine();
  screen.NewLine();
  ShowCounters(program);
  screen.NewLine();
  PrintAtColumn(screen, 30, "Confermi ? ");
  // Only "N" opens the counters for editing; "S" and Esc leave them as they are.
  if (AskYesNo(program) != "N") return;
  screen.NewLine();
  screen.NewLine();
  ArchiveFile& archive = program.archive;
  archive.recordCount = AskRecordCount(program, " Memorizzati     n. ");
  archive.updatedCount = AskRecordCount(program, " Aggiornati.QPK  n. ");
  archive.otherUpdatedCount = RoundToInt16(AskNumberLine(program, " Aggiornati.XXX  n. "));
  WriteControlRecord(program, 1, archive.updatedCount, true);
  WriteControlRecord(program, 2, archive.recordCount, true);
  WriteControlRecord(program, 3, archive.otherUpdatedCount, false);
}
