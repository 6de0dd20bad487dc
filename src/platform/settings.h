// The program's settings, taken from the environment.
#pragma once

#include <string>

struct Settings {
  std::string accessWord = "KWEPT";  // opens the maintenance mode of the archive's counters
  std::string printer;               // empty: the file STAMPA.PRN; "|command": piped to it
  bool sound = true;
  bool diary = false;  // the days kept in the data directory, and the last person brought back
};

// MEVRA_ACCESS_WORD, MEVRA_PRINTER, MEVRA_SOUND (0 turns sound off),
// MEVRA_DIARIO (1 keeps the diary; 0, empty or unset does not; any other
// value ends the program with a message, rather than guess what was meant).
Settings SettingsFromEnvironment();

// The file that printed output is appended to, relative to the data
// directory, for the printer setting; empty when it names a command.
std::string PrintFileName(const std::string& printer);
