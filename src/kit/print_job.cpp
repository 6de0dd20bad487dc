// The end of a print job.
#include "kit/print_job.h"

#include <string>

#include "core/program.h"

bool HandOverPrintJob(Program& program) {
  // What is on the screen stays visible however long the printer takes.
  program.io.clock.Pause(0);
  std::string failure;
  if (program.io.printer.EndJob(failure)) return true;
  failure += " - premere un tasto";
  failure.resize(80, ' ');
  TextScreen& screen = program.io.screen;
  screen.Color(15, 4);
  screen.PrintAt(25, 1, failure);
  screen.Color(0, 7);
  return false;
}
