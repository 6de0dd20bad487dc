// The program from start to end: start-up, the main screen with its status
// panel, the main menu and its submenus, and the dispatch of every choice.
#include "shell/run_shell.h"

#include <span>
#include <string_view>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "archive/record_editor.h"
#include "core/program.h"
#include "diet/balance.h"
#include "diet/diary.h"
#include "diet/energy.h"
#include "diet/intake.h"
#include "diet/personal_data.h"
#include "diet/report.h"
#include "kit/frame.h"
#include "kit/menu.h"
#include "kit/print_mask.h"
#include "platform/fatal.h"
#include "selection/workspace.h"
#include "shell/credits.h"
#include "shell/help.h"

namespace {

struct MenuItem {
  std::string_view caption;
  std::string_view description;
};

constexpr MenuItem kMainMenu[] = {
    {"Nuovo calcolo", "Azzera valori attuali per un nuovo calcolo"},
    {"Individuo", "Inserisci le caratteristiche individuali"},
    {"Alimenti", "Apporto calorico degli alimenti nelle 24 ore"},
    {"Esame alimenti", "Analisi degli alimenti in archivio"},
    {"Consumi", "Analisi dei consumi energetici nelle 24 ore"},
    {"Bilancio", "Confronto calorie introdotte e consumate"},
    {"Stampa", "Stampa degli alimenti consumati"},
    {"Help", "Help in linea: caratteristiche del programma e suo uso"},
    {"Fine", "Uscita dal programma"},
};

constexpr MenuItem kResetMenu[] = {
    {"Annulla", "Annulla l'ordine di azzerare i calcoli"},
    {"Confermo", "Confermo l'ordine di azzerare i calcoli"},
};

constexpr MenuItem kExamineMenu[] = {
    {"Inserimento/Modifica", "Inserimento o modifica degli alimenti in archivio"},
    {"Selezione", "Selezioni operate nell'archivio degli alimenti"},
    {"Ritorno", "Ritorno al menu principale"},
};

constexpr MenuItem kDestinationMenu[] = {
    {"Video", "Stampa solo sul video"},
    {"Stampante", "Stampa anche su carta"},
};

constexpr MenuItem kExitMenu[] = {
    {"Annulla", "Annulla l'ordine di uscire dal programma"},
    {"Confermo", "Confermo l'ordine di uscire dal programma"},
};

// Fills the menu list from a table and shows it with item 1 at (row, column);
// the result is in menuChoice.
void ShowMenuTable(Program& program, std::span<const MenuItem> items, int row, int column, int itemWidth,
                   int background) {
  MenuList& menu = program.menu;
  menu.screenWidth = 80;
  menu.itemWidth = static_cast<int16_t>(itemWidth);
  menu.background = static_cast<int16_t>(background);
  menu.itemCount = static_cast<int16_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    menu.captions[i + 1] = items[i].caption;
    menu.descriptions[i + 1] = items[i].description;
  }
  program.io.screen.Locate(row, column);
  ShowMenu(program);
}

void PrintStatusLine(TextScreen& screen, int row, std::string_view caption, std::string_view mask, double value) {
  screen.PrintAt(row, 50, caption);
  screen.Print(FormatMask(mask, {value}));
}

// The title, the status panel and the main menu; leaves the choice in menuChoice.
void DrawMainScreen(Program& program) {
  TextScreen& screen = program.io.screen;
  const DietState& diet = program.diet;
  screen.Color(0, 7);
  screen.SetWidth(80);  // also clears the screen
  screen.PrintAt(2, 31, "* * *  MEVRA  * * *");
  screen.PrintAt(3, 55, "by Vantrel");

  screen.Color(1, 7);
  PrintStatusLine(screen, 5, "Coeffic. corporeo  : ", "   ##.##", diet.bodyCoefficient);
  PrintStatusLine(screen, 6, "Calorie introdotte : ", "#####", diet.kcalIn);
  PrintStatusLine(screen, 7, "Calorie consumate  : ", "#####", diet.kcalOut);
  DrawFrame(program, 4, 48, 8, 79);

  screen.Color(0, 7);
  ShowMenuTable(program, kMainMenu, 10, 28, 25, 4);
}

// "Nuovo calcolo" confirmed: the values of the calculation back to zero.
void ResetCalculation(Program& program) {
  program.io.screen.Cls();
  DietState& diet = program.diet;
  diet.bodyCoefficient = 0;
  diet.activityKcal = 0;
  diet.kcalOut = 0;
  diet.foodCount = 0;
  diet.weightKg = 0;
  diet.weightTyped = false;
  diet.sex.clear();
  diet.heightCm = 0;
  diet.ageYears = 0;
  diet.kcalIn = 0;
  diet.nutrientTotal.fill(0);
  for (int i = 2; i <= 10; ++i) diet.hoursText[i].clear();
}

// Runs what the main menu's choice asks for. Every step tests menuChoice as
// the step before left it, so a submenu's answer decides which later steps
// run. Returns true when the exit is confirmed.
bool Dispatch(Program& program) {
  const int16_t& choice = program.menuChoice;
  if (choice == 1) {
    ShowMenuTable(program, kResetMenu, 19, 48, 15, 2);
    if (choice == 2) {
      // A day the diary cannot take is emptied only if the user says so;
      // otherwise no later step matches and the main screen comes back.
      if (KeepDayInDiary(program, "Azzerare lo stesso ? ")) {
        ResetCalculation(program);
      } else {
        program.menuChoice = 1;
      }
    }
  }
  if (choice == 2) EnterPersonalData(program);
  if (choice == 3) EditIntake(program);
  if (choice == 4) {
    ShowMenuTable(program, kExamineMenu, 18, 48, 25, 2);
    program.io.screen.Color(7, 0);
    program.io.screen.Cls();
    if (choice == 1) EditRecords(program);
    if (choice == 2) RunSelectionWorkspace(program);
  }
  if (choice == 5) AnalyseConsumption(program);
  if (choice == 6) ShowBalance(program);
  if (choice == 7) {
    ShowMenuTable(program, kDestinationMenu, 19, 48, 15, 2);
    if (choice == 0) return false;
    program.diet.reportToPrinter = static_cast<int16_t>(choice - 1);
    PrintIntakeReport(program);
  }
  if (choice == 8) ShowHelp(program);
  if (choice == 9 || choice == 0) {
    ShowMenuTable(program, kExitMenu, 19, 48, 15, 2);
    if (choice == 2) return KeepDayInDiary(program, "Uscire lo stesso ? ");
  }
  return false;
}

}  // namespace

void RunShell(Program& program) {
  program.io.screen.Cls();
  ShowCredits(program);
  LoadDescriptor(program, "Descrive.QPK");
  OpenArchive(program);
  if (program.settings.diary) BringBackLastDay(program);
  try {
    do {
      DrawMainScreen(program);
    } while (!Dispatch(program));
  } catch (const FatalError& fault) {
    // The day typed so far goes into the diary before the program ends.
    Fatal(fault.what() + KeepDayBeforeFatalEnd(program));
  }
  CloseArchive(program);
}
