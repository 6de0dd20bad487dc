// The weight chart of "mevra --diario".
#include "diet/weight_chart.h"

#include <algorithm>
#include <cmath>

#include "diet/expenditure_words.h"
#include "diet/weight_trend.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr int kPlotColumns = 70;  // with the kg labels and the axis, 77 columns
constexpr int kMostRows = 12;
constexpr int kLabelWidth = 6;
// The kg a row may stand for, the finest that fits first.
constexpr double kRowSteps[] = {0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};

}  // namespace

std::string WeightChartText(const std::vector<DiaryDay>& days, const std::vector<std::optional<double>>& trend,
                            bool blocks) {
  const auto [lowest, highest] = WeightRange(days, trend);
  if (lowest > highest) return "peso: nessuna pesata in questi giorni\n";

  const auto [firstDay, lastDay] = CalendarSpan(days);
  const int dayCount = lastDay - firstDay + 1;
  const int daysPerColumn = (dayCount + kPlotColumns - 1) / kPlotColumns;
  const int columns = (dayCount + daysPerColumn - 1) / daysPerColumn;
  const double* step = std::find_if(std::begin(kRowSteps), std::end(kRowSteps), [&](double kg) {
    return std::lround(highest / kg) - std::lround(lowest / kg) < kMostRows;
  });
  const double rowKg = *step;
  const long bottom = std::lround(lowest / rowKg);
  const int rows = static_cast<int>(std::lround(highest / rowKg) - bottom + 1);

  // Each cell one piece of text; the rows from the bottom.
  std::vector<std::vector<std::string>> grid(rows, std::vector<std::string>(columns, " "));
  const auto column = [&](std::size_t i) { return (CalendarDay(days[i].stamp) - firstDay) / daysPerColumn; };
  // The trend of a column is that of its last day, carried into a column
  // without a day; under blocks each cell holds two levels, a half block each.
  std::vector<std::optional<double>> columnTrend(columns);
  for (std::size_t i = 0; i < days.size(); ++i) columnTrend[column(i)] = trend[i];
  for (int c = 1; c < columns; ++c) {
    if (!columnTrend[c]) columnTrend[c] = columnTrend[c - 1];
  }
  for (int c = 0; c < columns; ++c) {
    if (!columnTrend[c]) continue;
    const double level = *columnTrend[c] / rowKg - bottom;
    const int row = static_cast<int>(std::floor(level + 0.5));
    grid[row][c] = !blocks ? "*" : level >= row ? cp437::ToUtf8("▀"_cp) : cp437::ToUtf8("▄"_cp);
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (IsWeighing(days[i])) grid[std::lround(days[i].weightKg / rowKg) - bottom][column(i)] = "o";
  }

  std::string text = "peso in kg: tendenza e pesate (una colonna = " + std::to_string(daysPerColumn) +
                     (daysPerColumn == 1 ? " giorno)\n" : " giorni)\n");
  for (int row = rows - 1; row >= 0; --row) {
    std::string line = RightAligned(Fixed((bottom + row) * rowKg, rowKg < 1 ? 1 : 0), kLabelWidth) +
                       (blocks ? cp437::ToUtf8("┤"_cp) : "|");
    for (const std::string& cell : grid[row]) line += cell;
    text += TrimmedRight(line) + "\n";
  }
  text += std::string(kLabelWidth, ' ') + (blocks ? cp437::ToUtf8("└"_cp) : "+") +
          Repeat(blocks ? cp437::ToUtf8("─"_cp) : "-", columns) + "\n";
  // The first and the last date under their columns, when both fit.
  const std::string from = MonthAndDay(firstDay), to = MonthAndDay(lastDay);
  text += std::string(kLabelWidth + 1, ' ') +
          (columns > 2 * 5 ? from + RightAligned(to, static_cast<std::size_t>(columns) - 5) : from) + "\n";
  text += (blocks ? cp437::ToUtf8("▀▄"_cp) : "*") + " tendenza   o pesata\n";
  return text;
}
