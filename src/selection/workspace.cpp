// The selection workspace: its menu, the dispatch of its items and "Nuova".
#include "selection/workspace.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/program.h"
#include "platform/text.h"
#include "selection/calculation.h"
#include "selection/engine_screen.h"
#include "selection/fill.h"
#include "selection/listing_screen.h"
#include "selection/mail_merge.h"
#include "selection/print_selection.h"
#include "selection/reselect.h"
#include "selection/selection_file.h"
#include "selection/sort_selection.h"
#include "selection/stored_selection.h"
#include "selection/totals.h"

namespace {

// Runs the selection menu in a loop: a pass draws the menu, takes the choice from menuChoice and
// calls the operation that belongs to it, until Esc or the last item ends the loop. The operations
// get nothing but the program record, so the current selection passes from one to the next through
// that shared state. An empty selection is replaced by the whole archive before anything else can
// be done with it.
constexpr EngineMenuItem kSelectionMenu[] = {
    {"Visualizza", "Visione su schermo dei dati selezionati"},
    {"Stampa", "Stampa su carta come tabulato o etichetta"},
    {"Disco", "Deposita il selezionato su disco in formato WordStar - MailMerge"},
    {"Memorizza", "Memorizza la selezione attuale per poterla riutilizzare successivamente"},
    {"Ordina", "Mette in ordine alfabetico"},
    {"Inserimento", "Riempie dei campi del selezionato in modo automatico"},
    {"Calcolo", "Esegue dei calcoli sulla selezione attuale"},
    {"Totalizza", "Calcola tutti i totali della selezione attuale"},
    {kMenuSeparator, ""},
    {"Nuova memorizzata", "Richiama una selezione memorizzata su cui operare"},
    {"Nuova", "Riparte dall'intero archivio per una nuova selezione su cui operare"},
    {"Riseleziona", "Compie una ulteriore selezione su quella attuale"},
    {"Aggiungi", "Il selezionato viene aggiunto alla selezione attuale"},
    {"Unico", "Rende unici i records selezionati, eliminando i doppioni"},
    {kMenuSeparator, ""},
    {"Fine selezioni", "Ritorna al menu principale"},
};

// Places in kSelectionMenu counted from 1, separators included: the separators at 9 and 15 are why
// kRecall is 10 and kLeave is 16. An item inserted in the table shifts the numbers of those after
// it, so both must change together.
constexpr int kShow = 1, kPrint = 2, kDisk = 3, kStore = 4, kSort = 5, kFill = 6, kCalculate = 7, kTotal = 8,
              kRecall = 10, kNew = 11, kReselect = 12, kAdd = 13, kUnique = 14, kLeave = 16;

// The title, the rules and the menu; leaves the choice in menuChoice.
void ShowSelectionMenu(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.SetWidth(80);
  screen.Color(0, 7);
  screen.Cls();
  const std::string title = "Selezione attuale di" + NumberText(program.workspace.selectionSize) + " dati su" +
                            NumberText(program.archive.recordCount);
  screen.Color(9, 7);
  screen.PrintAt(2, CentredColumn(title, TextScreen::kMaxColumns), title);
  PrintRule(screen, 1);
  PrintRule(screen, 3);
  screen.Color(0, 7);
  program.workspace.additiveMode = 0;

  ShowEngineMenu(program, kSelectionMenu, 5);
}

}  // namespace

void SelectWholeArchive(Program& program) {
  // A negative count would turn into an enormous unsigned size, so it is held to 0 first.
  std::vector<int32_t> numbers(std::max(program.archive.recordCount, 0));
  std::iota(numbers.begin(), numbers.end(), 1);
  // The old size is dropped before the numbers are replaced, and the new one is set only once
  // WriteSelection has returned.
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
  // The archive's own fields are numbered from 1, which leaves place 0 free for this entry.
  // Assigning a whole FieldSpec also puts its other members back to their defaults.
  program.descriptor.fields[0] = FieldSpec{.name = "Progressivo"};
  TextScreen& screen = program.io.screen;
  while (true) {
    ShowSelectionMenu(program);
    screen.Color(0, 7);
    screen.Cls();
    const int choice = program.menuChoice;
    if (choice == 0 || choice == kLeave) break;
    // Leaving is tested before this, so the user can get out even when the archive is empty. With
    // selectionSize at 0 any other choice, "Stampa" or "Nuova memorizzata" included, selects the
    // whole archive instead.
    if (program.workspace.selectionSize == 0 || choice == kNew) {
      NewSelection(program);
    } else if (choice == kShow) {
      ShowSelection(program);
    } else if (choice == kPrint) {
      PrintSelection(program);
    } else if (choice == kDisk) {
      WriteMailMerge(program);
    } else if (choice == kStore) {
      StoreSelection(program);
    } else if (choice == kSort) {
      SortSelection(program);
    } else if (choice == kRecall) {
      RecallSelection(program);
    } else if (choice == kReselect) {
      Reselect(program);
    } else if (choice == kAdd) {
      AddToSelection(program);
    } else if (choice == kUnique) {
      MakeUnique(program);
    } else if (choice == kFill) {
      FillSelection(program);
    } else if (choice == kCalculate) {
      CalculateOnSelection(program);
      // A calculation that ends with menuChoice at 1 closes the workspace as well, without showing
      // its menu again.
      if (program.menuChoice == 1) break;
    } else if (choice == kTotal) {
      TotalSelection(program);
    }
    // A separator, reached only by typing its line character as a hot key, does nothing.
  }
  // The main dispatch goes on testing menuChoice after this returns. A 0 left by Esc would open
  // its exit menu, while 1 matches none of the tests still to come.
  program.menuChoice = 1;
}
