// Where the random run is steered, and how often.
#include "monkey/guide.h"

#include <string_view>
#include <utility>

#include "platform/settings.h"

namespace {

// The main menu's descriptions: one of them is on the bottom line while the
// main menu waits for a choice.
constexpr std::string_view kMainDescriptions[] = {
    "Azzera valori attuali per un nuovo calcolo", "Inserisci le caratteristiche individuali",
    "Apporto calorico degli alimenti nelle 24 ore", "Analisi degli alimenti in archivio",
    "Analisi dei consumi energetici nelle 24 ore", "Confronto calorie introdotte e consumate",
    "Stampa degli alimenti consumati", "Help in linea: caratteristiche del programma e suo uso",
    "Uscita dal programma"};

// Where to go from the main menu, by weight: mostly the selections and the
// record editor, whose screens are the most and the deepest; now and then
// the end of the program, so that it starts again.
constexpr std::pair<std::string_view, int> kFromMainMenu[] = {
    {"E\rS\r", 45}, {"E\rI\r", 15}, {"A\r", 12}, {"I\r", 8}, {"C\r", 5},
    {"B\r", 4},     {"S\r", 6},     {"H\r", 2},  {"N\r", 3},  {"F\rC\r", 6},
};

// The initials of the selection menu's items, Visualizza to Fine selezioni.
constexpr std::string_view kSelectionInitials = "VSDMOICTNRAUVSOICRF";

// Ways out of a screen that holds on to the keys.
constexpr std::string_view kWaysOut[] = {"\x1b", "\rS", "\x1b\x1b", "0\r", "\r\r", "N\r", "S\r"};

std::vector<Key> Keys(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(key::Character(static_cast<unsigned char>(c)));
  return keys;
}

bool OnMainMenu(const ScreenCoverage& coverage) {
  if (!coverage.Shows("main menu")) return false;
  for (const std::string_view description : kMainDescriptions) {
    if (coverage.Bottom().find(description) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<Key> GuideKeys(const ScreenCoverage& coverage, MonkeyRandom& random) {
  if (coverage.KeysSinceChange() > 150 && random.Chance(5)) {
    if (coverage.Shows("hours form") && random.Chance(50)) {
      // The hours form lets go only of at most 24 hours: every field emptied, then confirmed.
      std::vector<Key> keys = {key::Extended(key::kHome)};
      for (int field = 0; field < 9; ++field) {
        keys.push_back(key::Extended(key::kDel));
        keys.push_back(key::Extended(key::kDown));
      }
      keys.push_back(key::Character(key::kEnter));
      keys.push_back(key::Character('S'));
      return keys;
    }
    return Keys(kWaysOut[random.Below(std::size(kWaysOut))]);
  }
  if (OnMainMenu(coverage) && random.Chance(50)) {
    int total = 0;
    for (const auto& [keys, weight] : kFromMainMenu) total += weight;
    int pick = random.Below(total);
    for (const auto& [keys, weight] : kFromMainMenu) {
      if (pick < weight) return Keys(keys);
      pick -= weight;
    }
  }
  // Now and then the access word as the value of "Inserimento", which opens
  // the maintenance of the archive's counters.
  if (coverage.Shows("fill") && random.Chance(4)) return Keys(std::string(Settings{}.accessWord) + "\r");
  if (coverage.Shows("selection menu") && random.Chance(40)) {
    return Keys(std::string{kSelectionInitials[random.Below(kSelectionInitials.size())], '\r'});
  }
  return {};
}
