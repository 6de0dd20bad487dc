// The measured expenditure told in words.
#include "diet/expenditure_words.h"

#include <charconv>

#include "archive/number_value.h"

namespace {

std::string Kcal(double kcal) { return std::to_string(RoundToInt32(kcal)); }

}  // namespace

std::string DayCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " giorno" : " giorni"); }

std::string Signed(long value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

std::string Fixed(double value, int decimals) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

ExpenditureWords DescribeExpenditure(const ExpenditureMeasure& measure) {
  ExpenditureWords words;
  if (!measure.Measured()) {
    std::string missing;
    if (measure.moreWeighedDays > 0) missing = DayCount(measure.moreWeighedDays) + " con una pesata";
    if (measure.moreWeighedDays > 0 && measure.moreFoodDays > 0) missing += " e ";
    if (measure.moreFoodDays > 0) missing += DayCount(measure.moreFoodDays) + " con gli alimenti";
    words.heading = "Calorie spese misurate: servono almeno " + std::to_string(kLeastWeighedSpanDays) +
                    " giorni tra la prima e l'ultima pesata, con " + std::to_string(kLeastWeighings) +
                    " pesate, e " + std::to_string(kLeastFoodDays) + " giorni con gli alimenti; mancano ancora " +
                    missing + ".";
    return words;
  }
  words.heading = "Calorie spese misurate dal diario, su " + DayCount(measure.foodDays) + " con gli alimenti e " +
                  std::to_string(measure.weighings) + " pesate in " + DayCount(measure.weighedSpanDays) + ":";
  const auto difference = [&measure](double kcal) { return Signed(RoundToInt32(kcal - measure.kcalFormula)); };
  words.rows = {
      {"andamento del peso", Signed(RoundToInt32(measure.gramsPerDay * 7)) + " g alla settimana"},
      {"calorie spese misurate", Kcal(measure.kcalSpent) + " kcal al giorno (tra " + Kcal(measure.kcalSpentLow) +
                                     " e " + Kcal(measure.kcalSpentHigh) + ")"},
      {"calorie spese secondo la formula", Kcal(measure.kcalFormula) + " kcal al giorno"},
      {"differenza", difference(measure.kcalSpent) + " kcal al giorno (tra " + difference(measure.kcalSpentLow) +
                         " e " + difference(measure.kcalSpentHigh) + ")"},
  };
  words.note =
      "Misurate: la media delle kcal introdotte nei giorni con gli alimenti, meno 9 kcal per ogni grammo al giorno "
      "di cui cambia il peso (ogni pesata corretta per quanto mangiato sopra o sotto la media nei giorni prima); "
      "l'intervallo contiene il valore vero 99 volte su 100.";
  return words;
}
