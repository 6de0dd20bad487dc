// Builds the real platform and runs the program in the current directory.
#include <filesystem>
#include <iostream>

#include "core/program.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/settings.h"
#include "platform/sound_tone.h"
#include "platform/system_clock.h"
#include "platform/system_printer.h"
#include "platform/terminal.h"
#include "shell/run_shell.h"

namespace {

// Everything lives in this scope, so the terminal is given back before a
// fatal message is printed.
void RunProgram() {
  const std::filesystem::path dataDir = std::filesystem::current_path();
  const Settings settings = SettingsFromEnvironment();
  TextScreen screen;
  CursesTerminal terminal(screen);
  SystemClock clock(terminal);
  SystemPrinter printer(dataDir, settings.printer);
  SoundTone tone([&terminal] { terminal.Bell(); }, settings.sound);
  Platform platform{screen, terminal, clock, printer, tone};
  Program program(platform, dataDir, settings);
  RunShell(program);
}

}  // namespace

int main() {
  try {
    RunProgram();
    return 0;
  } catch (const FatalError& error) {
    std::cerr << cp437::ToUtf8(error.what()) << '\n';
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  return 1;
}
