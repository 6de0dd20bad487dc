// The screens a random run can reach and the text that tells each of them.
#include "monkey/screen_coverage.h"

#include <sstream>
#include <string_view>

#include "platform/cp437.h"

namespace {

// A screen counts as showing when its text occurs anywhere on it. GuideKeys and the test's list of
// deep screens look screens up by name, so a name changed here must change there too.
struct Marker {
  std::string_view name;
  std::string_view text;  // UTF-8
};

// A marker's index here is its identity in showing_ and keys_. Several can match at once.
constexpr Marker kMarkers[] = {
    {"credits", "Bilancio calorico giornaliero"},
    {"main menu", "* * *  MEVRA  * * *"},
    {"new calculation", "Annulla l'ordine di azzerare i calcoli"},
    {"exit", "l'ordine di uscire dal programma"},
    {"personal data", "Peso attuale  Kg."},
    {"food intake", "Alimento: "},
    {"hours form", "CONSUMI"},
    {"form confirmation", "Confermi i Dati ?"},
    {"balance", "In un giorno assimili:"},
    {"report destination", "Stampa solo sul video"},
    {"help", "Naturalmente, prima di fare il bilancio"},
    {"examine menu", "Inserimento o modifica degli alimenti in archivio"},
    {"record editor", "Agg./Pres.:"},
    {"selection menu", "Selezione attuale di"},
    {"reselection", "La selezione in corso è di"},
    {"criterion limits", "Limite Inf./Sup."},
    {"criterion character", "Selezione per carattere"},
    {"answer refused", "Ricominciare da capo"},
    {"listing", "Records visualizzati n."},
    {"print table", "Stampa Selezionato"},
    {"print labels", "STAMPA ETICHETTE"},
    {"mail merge", "Stampa su Disco"},
    {"store selection", "Memorizza Selezione"},
    {"recall selection", "Recupera Selezione"},
    {"sort", "Ordinamento"},
    {"unique", "dovrà avere valori unici"},
    {"fill", "Inserimento Automatico"},
    {"calculation", "Eseguo dei calcoli sul selezionato"},
    {"totals", "Records n."},
    {"counters maintenance", "Opzione riservata e pericolosa per gli archivi"},
};

// The line break after each row keeps a marker from matching across two rows.
std::string ScreenText(const TextScreen& screen) {
  std::string text;
  for (int r = 1; r <= TextScreen::kRows; ++r) text += screen.RowText(r) + "\n";
  return text;
}

}  // namespace

void ScreenCoverage::Look(const TextScreen& screen) {
  if (screen.Version() != lastVersion_) {
    lastVersion_ = screen.Version();
    const std::string text = ScreenText(screen);
    std::vector<std::size_t> showing;
    for (std::size_t i = 0; i < std::size(kMarkers); ++i) {
      // The screen holds code page 437, where "è" is one byte instead of two, so an unconverted
      // accented marker would never match.
      if (text.find(cp437::FromUtf8(kMarkers[i].text)) != std::string::npos) showing.push_back(i);
    }
    // Indices are gathered in ascending order, so unequal lists mean different markers. Typing
    // into the same form does not restart the count that GuideKeys compares with 150.
    if (showing != showing_) keysSinceChange_ = 0;
    showing_ = std::move(showing);
    bottom_.clear();
    for (int r = TextScreen::kRows; r >= 1 && bottom_.empty(); --r) {
      bottom_ = screen.RowText(r);
      // On a blank row npos + 1 wraps to 0, everything is erased and the loop tries the row above.
      bottom_.erase(bottom_.find_last_not_of(' ') + 1);
    }
    // The cap bounds memory in long runs; Report then stays at 10000.
    if (bottomLines_.size() < 10000) bottomLines_.insert(bottom_);
  }
}

void ScreenCoverage::CountKey() {
  ++keysSinceChange_;
  // One key counts for every marker showing at the last Look, so the sums can exceed the keys
  // taken.
  for (const std::size_t i : showing_) ++keys_[i];
}

std::string ScreenCoverage::Report() const {
  std::ostringstream out;
  out << keys_.size() << " of " << std::size(kMarkers) << " screens seen, " << bottomLines_.size()
      << " different last lines; keys per screen:";
  for (const auto& [i, keys] : keys_) out << "\n  " << kMarkers[i].name << ": " << keys;
  return out.str();
}

std::vector<std::string> ScreenCoverage::Missed() const {
  std::vector<std::string> missed;
  for (std::size_t i = 0; i < std::size(kMarkers); ++i) {
    // Only CountKey adds entries, so a screen that appeared without taking a key is still missed.
    if (!keys_.contains(i)) missed.emplace_back(kMarkers[i].name);
  }
  return missed;
}

// Answers from the last Look; an unknown name simply gives false.
bool ScreenCoverage::Shows(std::string_view name) const {
  for (const std::size_t i : showing_) {
    if (kMarkers[i].name == name) return true;
  }
  return false;
}
