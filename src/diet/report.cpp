// The report of the foods eaten, with the day's totals recomputed from the
// archive, on the screen and, when asked, on paper as well.
#include "diet/report.h"

#include <string>
#include <string_view>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "diet/balance.h"
#include "diet/food.h"
#include "diet/intake.h"
#include "kit/print_job.h"
#include "kit/print_mask.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kNutrientMask = "####.#    ####.#    ####.#    ####.#    ####.#";

// The five nutrients, elements 1-5 of values, in the report's columns.
template <typename Real>
std::string NutrientColumns(const std::array<Real, 6>& values) {
  return FormatMask(kNutrientMask, {values[1], values[2], values[3], values[4], values[5]});
}

// Lines that go to the screen one after the other and, with paper, to the printer.
class ReportOutput {
 public:
  ReportOutput(Program& program, bool paper) : program_(program), paper_(paper) {}
  void Screen(std::string_view text) {
    program_.io.screen.Print(text);
    program_.io.screen.NewLine();
  }
  void Paper(std::string_view text) {
    if (paper_) program_.io.printer.PrintLine(text);
  }
  void Both(std::string_view text) {
    Screen(text);
    Paper(text);
  }

 private:
  Program& program_;
  bool paper_;
};

// Recomputes the day's totals from the foods of the list still in the archive
// and lists each of them.
void ListFoods(Program& program, ReportOutput& out) {
  DietState& diet = program.diet;
  for (int i = 1; i <= diet.foodCount; ++i) {
    const std::string& line = diet.intakeLine[i];
    const auto quantity = LineQuantity(line);
    if (!quantity || FindFood(program, LineName(line), NameMatch::Exact) == 0) continue;
    const auto portion = PortionOf(program.archive.fieldValues, *quantity);
    if (!portion) continue;  // a food without a reference quantity cannot be valued
    const auto kcalIn = RoundedInt16(diet.kcalIn + portion->kcal);
    if (!kcalIn) continue;  // nor one that would take the day's kcal past the 16-bit range
    out.Both(line + NutrientColumns(portion->nutrient));
    AddToTotals(diet, *kcalIn, *portion, +1);
  }
}

}  // namespace

void PrintIntakeReport(Program& program) {
  DietState& diet = program.diet;
  TextScreen& screen = program.io.screen;
  Printer& printer = program.io.printer;
  const bool paper = diet.reportToPrinter == 1;
  ReportOutput out(program, paper);
  const std::string dashes(80, '-');

  screen.Color(7, 0);
  screen.Cls();
  diet.kcalIn = 0;
  diet.nutrientTotal.fill(0);

  screen.Color(3, 0);
  screen.Locate(2, 3);
  out.Screen("Alimento          qua.      KCal. Prot.      Lip.      Glu.      Fe        Ca");
  out.Screen(dashes);
  if (paper) printer.SetWidth(136);
  out.Paper("Alimento           qua.      KCal. Prot.      Lip.      Glu.       Fe        Ca");
  out.Paper(dashes);

  screen.Color(13, 0);
  ListFoods(program, out);

  const std::string totalLine =
      FormatMask("                  Totale:  #######", {double(diet.kcalIn)}) + NutrientColumns(diet.nutrientTotal);
  const std::string maintenanceLine = FormatMask("            Mantenimento:  #######", {double(diet.kcalOut)}) +
                                      NutrientColumns(DailyMinimums(diet));
  const std::string weightLine = WeightChangeText(diet);

  screen.Color(2, 0);
  out.Screen(dashes);
  out.Screen(totalLine);
  out.Screen("");
  screen.Color(14, 0);
  out.Screen(maintenanceLine);
  out.Screen("");
  out.Screen("");
  screen.Color(28, 0);
  screen.PrintAt(screen.Row(), 18, weightLine);

  out.Paper(dashes);
  out.Paper(totalLine);
  out.Paper("");
  out.Paper(maintenanceLine);
  out.Paper("");
  out.Paper(std::string(17, ' ') + weightLine);

  std::string missing;
  if (diet.bodyCoefficient == 0) missing += "Manca fattore di correzione corporeo!   ";
  if (diet.kcalOut == 0) missing += "Manca l'indicazione dei consumi!";
  screen.PrintAt(24, CentredColumn(missing, TextScreen::kMaxColumns), missing);

  if (!paper) {
    program.io.keyboard.WaitForKey();
    return;
  }
  for (int i = 0; i < 3; ++i) out.Paper("");
  // The paper did not come out: the reason stays on the bottom row until a key.
  if (!HandOverPrintJob(program)) program.io.keyboard.WaitForKey();
}
