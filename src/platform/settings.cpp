// Settings from the environment.
#include "platform/settings.h"

#include <cstdlib>

Settings SettingsFromEnvironment() {
  Settings settings;
  if (const char* word = std::getenv("MEVRA_ACCESS_WORD"); word && *word) settings.accessWord = word;
  if (const char* printer = std::getenv("MEVRA_PRINTER")) settings.printer = printer;
  if (const char* sound = std::getenv("MEVRA_SOUND")) settings.sound = std::string(sound) != "0";
  return settings;
}

std::string PrintFileName(const std::string& printer) {
  if (printer.empty()) return "STAMPA.PRN";
  return printer.starts_with('|') ? std::string() : printer;
}
