// The selection workspace: its menu, the dispatch of its items and "Nuova".
#include "selection/workspace.h"

#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "archive/unavailable.h"
#include "core/program.h"
#include "kit/menu.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "selection/reselect.h"
#include "selection/selection_file.h"

namespace {

struct MenuItem {
  std::string_view caption;
  std::string_view description;
};

constexpr std::string_view kSeparator = "─────────────────────────"_cp;

constexpr MenuItem kSelectionMenu[] = {
    {"Visualizza", "Visione su schermo dei dati selezionati"},
    {"Stampa", "Stampa su carta come tabulato o etichetta"},
    {"Disco", "Deposita il selezionato su disco in formato WordStar - MailMerge"},
    {"Memorizza", "Memorizza la selezione attuale per poterla riutilizzare successivamente"},
    {"Ordina", "Mette in ordine alfabetico"},
    {"Inserimento", "Riempie dei campi del selezionato in modo automatico"},
    {"Calcolo", "Esegue dei calcoli sulla selezione attuale"},
    {"Totalizza", "Calcola tutti i totali della selezione attuale"},
    {kSeparator, ""},
    {"Nuova memorizzata", "Richiama una selezione memorizzata su cui operare"},
    {"Nuova", "Riparte dall'intero archivio per una nuova selezione su cui operare"},
    {"Riseleziona", "Compie una ulteriore selezione su quella attuale"},
    {"Aggiungi", "Il selezionato viene aggiunto alla selezione attuale"},
    {"Unico", "Rende unici i records selezionati, eliminando i doppioni"},
    {kSeparator, ""},
    {"Fine selezioni", "Ritorna al menu principale"},
};

constexpr int kNew = 11, kReselect = 12, kAdd = 13, kLeave = 16;

void PrintRule(TextScreen& screen, int row) {
  screen.Color(15, 7);
  screen.PrintAt(row, 1, Repeat("─"_cp, 80));
}

// The title, the rules and the menu; leaves the choice in menuChoice.
void ShowSelectionMenu(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.SetWidth(80);
  screen.Color(0, 7);
  screen.Cls();
  const std::string title = "Selezione attuale di" + NumberText(program.workspace.selectionSize) + " dati su" +
                            NumberText(program.archive.recordCount);
  screen.Color(9, 7);
  screen.PrintAt(2, static_cast<int>(std::nearbyint((80 - static_cast<double>(title.size())) / 2)), title);
  PrintRule(screen, 1);
  PrintRule(screen, 3);
  screen.Color(0, 7);
  program.workspace.additiveMode = 0;

  MenuList& menu = program.menu;
  menu.screenWidth = 80;
  menu.itemWidth = 25;
  menu.background = 1;
  menu.itemCount = static_cast<int16_t>(std::size(kSelectionMenu));
  for (std::size_t i = 0; i < std::size(kSelectionMenu); ++i) {
    menu.captions[i + 1] = kSelectionMenu[i].caption;
    menu.descriptions[i + 1] = kSelectionMenu[i].description;
  }
  screen.Locate(5, 27);
  ShowMenu(program);
}

}  // namespace

std::string NumberText(int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

void ShowOperationHeading(Program& program, const std::string& heading, int column) {
  TextScreen& screen = program.io.screen;
  screen.SetWidth(80);
  screen.Color(0, 7);
  screen.Cls();
  screen.Color(9, 7);
  screen.PrintAt(1, column, heading);
  PrintRule(screen, 2);
  screen.Color(0, 7);
}

void SelectWholeArchive(Program& program) {
  std::vector<int32_t> numbers(std::max(program.archive.recordCount, 0));
  std::iota(numbers.begin(), numbers.end(), 1);
  program.workspace.selectionSize = 0;
  WriteSelection(program, kCurrentSelection, numbers);
  program.workspace.selectionSize = program.archive.recordCount;
}

void NewSelection(Program& program) {
  ShowOperationHeading(program, "Nuova Selezione", 32);
  SelectWholeArchive(program);
}

void RunSelectionWorkspace(Program& program) {
  program.workspace.listingDelay = 256;
  program.descriptor.fields[0] = FieldSpec{.name = "Progressivo"};
  TextScreen& screen = program.io.screen;
  while (true) {
    ShowSelectionMenu(program);
    screen.Color(0, 7);
    screen.Cls();
    const int choice = program.menuChoice;
    if (choice == 0 || choice == kLeave) break;
    if (program.workspace.selectionSize == 0 || choice == kNew) {
      NewSelection(program);
    } else if (choice == kReselect) {
      Reselect(program);
    } else if (choice == kAdd) {
      AddToSelection(program);
    } else {
      ShowUnavailable(program, kSelectionMenu[choice - 1].caption);
    }
  }
  program.menuChoice = 1;
}
