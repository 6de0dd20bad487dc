// The calories spent measured from the diary, told in Italian for the
// table of "mevra --diario" and for its HTML page.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "diet/weight_trend.h"

// "1 giorno", "3 giorni".
std::string DayCount(std::size_t count);
// A whole number with its sign: "+12", "0", "-7".
std::string Signed(long value);
// A real with the given decimals and the point, whatever the locale.
std::string Fixed(double value, int decimals);

// Plain ASCII, no markup.
struct ExpenditureWords {
  std::string heading;                                    // one sentence
  std::vector<std::pair<std::string, std::string>> rows;  // label and figure; none without a measure
  std::string note;                                       // how it was measured; empty without a measure
};
ExpenditureWords DescribeExpenditure(const ExpenditureMeasure& measure);
