// The program's settings, taken from the environment.
#pragma once

#include <string>

struct Settings {
  std::string accessWord = "KWEPT";  // opens the maintenance mode of the archive's counters
  std::string printer;               // empty: the file STAMPA.PRN; "|command": piped to it
  bool sound = true;
};

// MEVRA_ACCESS_WORD, MEVRA_PRINTER, MEVRA_SOUND (0 turns sound off).
Settings SettingsFromEnvironment();

// The file that printed output is appended to, relative to the data
// directory, for the printer setting; empty when it names a command.
std::string PrintFileName(const std::string& printer);
