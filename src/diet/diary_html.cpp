// The diary's HTML page.
#include "diet/diary_html.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>

#include "diet/expenditure_words.h"
#include "diet/weight_trend.h"

namespace {

constexpr std::string_view kStyle = R"(
body{font-family:system-ui,sans-serif;color:#222;line-height:1.4;max-width:60em;margin:1em auto;padding:0 .8em;
-webkit-print-color-adjust:exact;print-color-adjust:exact}
h1{font-size:1.5em;margin:.2em 0}
h2{font-size:1.15em;margin:1.4em 0 .4em;border-bottom:1px solid #ccc}
svg{display:block;width:100%;height:auto}
.in{fill:#2e7d32;background:#2e7d32}.out{fill:#c62828;background:#c62828}
.pesata{fill:#1565c0;background:#1565c0;border-radius:50%}
.tendenza{fill:none;stroke:#ef6c00;stroke-width:2}.linea{background:#ef6c00}
.griglia{stroke:#ddd;stroke-width:1}.asse{font-size:12px;fill:#555}
.legenda i{display:inline-block;width:.8em;height:.8em;margin:0 .3em 0 1em;vertical-align:middle}
.legenda i.linea{height:.25em}
.tabella{overflow-x:auto}
table{border-collapse:collapse;font-size:.9em}
th,td{border-bottom:1px solid #ddd;padding:.2em .5em;text-align:right;vertical-align:top}
.testo{text-align:left}
td:first-child{white-space:nowrap}
@media print{@page{size:A4;margin:14mm}body{max-width:none;margin:0;padding:0;font-size:10pt}
.tabella{overflow:visible}.grafico{break-inside:avoid}tr{break-inside:avoid}}
)";

constexpr double kPlotBottom = kPlotTop + kPlotHeight;
// Room for half a date label after the last day.
constexpr double kRightMargin = 20;

// The text with the characters that markup gives a meaning written as references.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Number(double value) { return Fixed(value, 1); }

std::string Attributes(std::initializer_list<std::pair<std::string_view, std::string>> attributes) {
  std::string text;
  for (const auto& [name, value] : attributes) text += " " + std::string(name) + "=\"" + value + "\"";
  return text;
}

// The foods of each day, "NAME 100 gr.", by the day's date and time.
std::map<std::string, std::vector<std::string>> FoodsByStamp(std::string_view foodsText) {
  std::map<std::string, std::vector<std::string>> foods;
  for (const DiaryFoodRow& row : ReadDiaryFoods(foodsText)) {
    foods[row.stamp].push_back(row.food + " " + row.quantity + " " + row.unit);
  }
  return foods;
}

struct Chart {
  const std::vector<DiaryDay>& days;
  int32_t firstDay;
  int dayCount;

  double SlotX(const DiaryDay& day) const { return kFirstDayX + kDayWidth * (CalendarDay(day.stamp) - firstDay); }
  double Width() const { return kFirstDayX + kDayWidth * dayCount + kRightMargin; }

  // The opening tag, the dates of every seventh day under the plot, and the
  // grid lines at the given heights with their labels.
  std::string Start(std::string_view label, const std::vector<std::pair<double, std::string>>& grid) const {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
                      Attributes({{"viewBox", "0 0 " + Number(Width()) + " " + Number(kPlotBottom + 25)},
                                  {"role", "img"},
                                  {"aria-label", std::string(label)}}) +
                      ">\n";
    for (const auto& [y, text] : grid) {
      svg += "<line class=\"griglia\"" +
             Attributes({{"x1", Number(kFirstDayX)}, {"y1", Number(y)}, {"x2", Number(Width() - kRightMargin)}, {"y2", Number(y)}}) +
             "/>\n<text class=\"asse\"" +
             Attributes({{"x", Number(kFirstDayX - 4)}, {"y", Number(y + 4)}, {"text-anchor", "end"}}) + ">" + text +
             "</text>\n";
    }
    for (int d = 0; d < dayCount; d += 7) {
      svg += "<text class=\"asse\"" +
             Attributes({{"x", Number(kFirstDayX + kDayWidth * (d + 0.5))},
                         {"y", Number(kPlotBottom + 16)},
                         {"text-anchor", "middle"}}) +
             ">" + MonthAndDay(firstDay + d) + "</text>\n";
    }
    return svg;
  }
};

// A bar from the bottom of the plot, with what it stands for as its title.
std::string Bar(std::string_view kind, double x, double width, double height, const std::string& title) {
  return "<rect class=\"" + std::string(kind) + "\"" +
         Attributes({{"x", Number(x)}, {"y", Number(kPlotBottom - height)}, {"width", Number(width)},
                     {"height", Number(height)}}) +
         "><title>" + title + "</title></rect>\n";
}

std::string CaloriesChart(const Chart& chart) {
  int32_t largest = 0;
  for (const DiaryDay& day : chart.days) largest = std::max({largest, int32_t(day.kcalIn), int32_t(day.kcalOut)});
  const int32_t step = largest <= 4000 ? 500 : largest <= 8000 ? 1000 : largest <= 20000 ? 2500 : 5000;
  const int32_t top = std::max<int32_t>(step, (largest + step - 1) / step * step);
  std::vector<std::pair<double, std::string>> grid;
  for (int32_t kcal = 0; kcal <= top; kcal += step) {
    grid.emplace_back(kPlotBottom - kPlotHeight * kcal / top, std::to_string(kcal));
  }
  std::string svg = chart.Start("calorie introdotte e consumate per giorno", grid);
  // The days of one date share its slot, each a bar of kcal in and one of kcal out.
  for (std::size_t i = 0; i < chart.days.size();) {
    std::size_t end = i;
    while (end < chart.days.size() && chart.days[end].stamp.substr(0, 10) == chart.days[i].stamp.substr(0, 10)) ++end;
    const double share = kDayWidth * 0.8 / static_cast<double>(end - i);
    for (std::size_t k = i; k < end; ++k) {
      const DiaryDay& day = chart.days[k];
      const double x = chart.SlotX(day) + kDayWidth * 0.1 + share * static_cast<double>(k - i);
      const std::string when = Escaped(day.stamp.substr(0, 16)) + ": ";
      // A day without foods is a day not kept: no bar of kcal in.
      if (day.foodCount > 0 && day.kcalIn > 0) {
        svg += Bar("in", x, share / 2, kPlotHeight * day.kcalIn / top,
                   when + std::to_string(day.kcalIn) + " kcal introdotte");
      }
      if (day.kcalOut > 0) {
        svg += Bar("out", x + share / 2, share / 2, kPlotHeight * day.kcalOut / top,
                   when + std::to_string(day.kcalOut) + " kcal consumate");
      }
    }
    i = end;
  }
  return "<section class=\"grafico\">\n<h2>Calorie introdotte e consumate</h2>\n" + svg +
         "</svg>\n<p class=\"legenda\"><i class=\"in\"></i>introdotte<i class=\"out\"></i>consumate, "
         "secondo la formula</p>\n</section>\n";
}

std::string WeightChart(const Chart& chart, const std::vector<std::optional<double>>& trend) {
  std::string section = "<section class=\"grafico\">\n<h2>Peso</h2>\n";
  const auto [lowest, highest] = WeightRange(chart.days, trend);
  if (lowest > highest) return section + "<p>Nessuna pesata in questi giorni.</p>\n</section>\n";

  // Whole kg a little beyond the lowest and the highest, a line at each step.
  const double bottom = std::floor(lowest) - 1, top = std::ceil(highest) + 1;
  const double step = top - bottom <= 12 ? 1 : top - bottom <= 24 ? 2 : std::ceil((top - bottom) / 60) * 5;
  const auto y = [&](double kg) { return kPlotBottom - kPlotHeight * (kg - bottom) / (top - bottom); };
  std::vector<std::pair<double, std::string>> grid;
  for (double kg = bottom; kg <= top; kg += step) grid.emplace_back(y(kg), Fixed(kg, 0));
  std::string svg = chart.Start("pesate e tendenza del peso", grid);
  std::string line;
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    if (!trend[i]) continue;
    const double x = chart.SlotX(chart.days[i]) + kDayWidth / 2;
    line += (line.empty() ? "" : " ") + Number(x) + "," + Number(y(*trend[i]));
    if (IsWeighing(chart.days[i])) {
      svg += "<circle class=\"pesata\"" +
             Attributes({{"cx", Number(x)}, {"cy", Number(y(chart.days[i].weightKg))}, {"r", "3"}}) + "><title>" +
             Escaped(chart.days[i].stamp.substr(0, 16)) + ": " + std::to_string(chart.days[i].weightKg) +
             " kg</title></circle>\n";
    }
  }
  svg += "<polyline class=\"tendenza\"" + Attributes({{"points", line}}) + "/>\n";
  return section + svg +
         "</svg>\n<p class=\"legenda\"><i class=\"pesata\"></i>pesate<i class=\"linea\"></i>tendenza: ogni "
         "pesata la avvicina di un decimo per ogni giorno dalla pesata prima</p>\n</section>\n";
}

std::string Expenditure(const std::vector<DiaryDay>& days) {
  const ExpenditureWords words = DescribeExpenditure(MeasureExpenditure(days));
  std::string section = "<section>\n<h2>Calorie spese misurate</h2>\n<p>" + Escaped(words.heading) + "</p>\n";
  if (words.rows.empty()) return section + "</section>\n";
  section += "<table>\n";
  for (const auto& [label, figure] : words.rows) {
    section += "<tr><th class=\"testo\">" + Escaped(label) + "</th><td class=\"testo\">" + Escaped(figure) +
               "</td></tr>\n";
  }
  return section + "</table>\n<p>" + Escaped(words.note) + "</p>\n</section>\n";
}

std::string Shortfalls(const std::vector<DiaryDay>& days) {
  std::string items;
  for (int k = 1; k <= 5; ++k) {
    const auto count = std::count_if(days.begin(), days.end(), [k](const DiaryDay& day) { return day.shortfall[k]; });
    if (count > 0) {
      items += "<li>" + Escaped(kDiaryNutrientNames[k]) + ": sotto il minimo in " +
               DayCount(static_cast<std::size_t>(count)) + " su " + std::to_string(days.size()) + "</li>\n";
    }
  }
  return "<section>\n<h2>Nutrienti sotto il minimo</h2>\n" +
         (items.empty() ? std::string("<p>Nessuno: ogni giorno ha avuto il minimo di ogni nutriente.</p>\n")
                        : "<ul>\n" + items + "</ul>\n") +
         "</section>\n";
}

std::string DayTable(const std::vector<DiaryDay>& days, const std::vector<std::optional<double>>& trend,
                     std::string_view foodsText) {
  const std::map<std::string, std::vector<std::string>> foods = FoodsByStamp(foodsText);
  std::string table =
      "<section>\n<h2>I giorni</h2>\n<div class=\"tabella\">\n<table>\n<thead><tr><th class=\"testo\">giorno</th>"
      "<th>kcal introdotte</th><th>kcal consumate</th><th>bilancio</th><th>g alla settimana</th><th>peso kg</th>"
      "<th>tendenza kg</th><th class=\"testo\">carenze</th><th class=\"testo\">alimenti</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DiaryDay& day = days[i];
    std::string eaten;
    if (const auto found = foods.find(day.stamp); found != foods.end()) {
      for (const std::string& food : found->second) eaten += (eaten.empty() ? "" : ", ") + food;
    }
    const std::string cells[] = {day.stamp.substr(0, 16),
                                 day.foodCount > 0 ? std::to_string(day.kcalIn) : "",
                                 std::to_string(day.kcalOut),
                                 std::to_string(day.balance),
                                 Signed(day.weeklyGrams),
                                 WeighingText(day),
                                 TrendText(trend[i]),
                                 ShortfallNames(day.shortfall),
                                 eaten};
    table += "<tr>";
    for (std::size_t c = 0; c < std::size(cells); ++c) {
      const bool text = c == 0 || c >= 7;
      table += std::string(text ? "<td class=\"testo\">" : "<td>") + Escaped(cells[c]) + "</td>";
    }
    table += "</tr>\n";
  }
  return table + "</tbody>\n</table>\n</div>\n</section>\n";
}

}  // namespace

std::string DiaryHtmlPage(const std::vector<DiaryDay>& days, std::string_view foodsText) {
  const std::vector<std::optional<double>> trend = WeightTrend(days);
  const auto [firstDay, lastDay] = CalendarSpan(days);
  const Chart chart{days, firstDay, lastDay - firstDay + 1};
  const std::string from = Escaped(days.front().stamp.substr(0, 10)), to = Escaped(days.back().stamp.substr(0, 10));
  return "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\"/>\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>Diario dal " +
         from + " al " + to + "</title>\n<style>" + std::string(kStyle) +
         "</style>\n</head>\n<body>\n<h1>Diario dei giorni</h1>\n<p>Dal " + from + " al " + to + ": " +
         DayCount(days.size()) + " nel diario.</p>\n" + CaloriesChart(chart) + WeightChart(chart, trend) +
         Expenditure(days) + Shortfalls(days) + DayTable(days, trend, foodsText) + "</body>\n</html>\n";
}
