// The notice for a function this version does not offer.
#include "selection/unavailable.h"

#include <string>

#include "core/program.h"

namespace {
// Shows a two-line notice on a cleared screen and returns after the wait for a key.
void Centred(TextScreen& screen, int row, const std::string& text) {
  // With 80 columns, a text of 36 characters starts at column (80 - 36) / 2 + 1 = 23.
  screen.PrintAt(row, (TextScreen::kMaxColumns - static_cast<int>(text.size())) / 2 + 1, text);
}
}  // namespace

void ShowUnavailable(Program& program, std::string_view function) {
  TextScreen& screen = program.io.screen;
  screen.Color(7, 0);
  screen.Cls();
  screen.Color(14, 0);
  Centred(screen, 12, std::string(function) + ": funzione non disponibile in questa versione");
  screen.Color(7, 0);
  Centred(screen, 14, "Premere un tasto per tornare al menu");
  program.io.keyboard.WaitForKey();
}
