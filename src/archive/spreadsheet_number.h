// A spreadsheet's number cell read in its separator's convention: with the
// semicolon (Italian) the decimal comma and the point between groups of
// three digits, with the comma the decimal point and no grouping.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number of the cell written with the point and no grouping ("1.234,5"
// with ';' gives "1234.5"; "-2.5" with ',' gives "-2.5"), keeping an exponent
// ("1,5E+20" gives "1.5E+20"); nothing when the cell is not a number in that
// separator's convention. Blanks at the ends and a sign are allowed.
std::optional<std::string> SpreadsheetNumberText(std::string_view cell, char separator);
