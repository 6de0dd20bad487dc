// Settings from the environment.
#include "platform/settings.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/fatal.h"

// Starts from the defaults and overrides each one whose environment variable is set; an empty
// access word counts as unset. A diary value that is neither empty, 0 nor 1 ends the program.
Settings SettingsFromEnvironment() {
  Settings settings;
  if (const char* word = std::getenv("MEVRA_ACCESS_WORD"); word && *word) settings.accessWord = word;
  if (const char* printer = std::getenv("MEVRA_PRINTER")) settings.printer = printer;
  if (const char* sound = std::getenv("MEVRA_SOUND")) settings.sound = std::string(sound) != "0";
  if (const char* diary = std::getenv("MEVRA_DIARIO"); diary && *diary && std::string(diary) != "0") {
    if (std::string(diary) != "1") {
      Fatal("mevra: MEVRA_DIARIO=" + cp437::FromUtf8(diary) + " non valido: 1 tiene il diario, 0 o vuota no");
    }
    settings.diary = true;
  }
  return settings;
}

// A command gives an empty name, so callers can tell it from a file.
std::string PrintFileName(const std::string& printer) {
  if (printer.empty()) return "STAMPA.PRN";
  return printer.starts_with('|') ? std::string() : printer;
}
