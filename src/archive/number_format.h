// Numbers formatted right-aligned to a width, with fixed decimals or free form.
#pragma once

#include <string>

#include "core/entry_settings.h"

// The sign character (a blank, or "-" below 0) and the digits of value that
// FormatNumber right-aligns, appended to out: decimals fixed, or the free
// form below 0. A caller that reuses out allocates nothing.
void AppendNumberText(std::string& out, double value, int decimals);
// value right-aligned in entryWidth characters with entryDecimals decimals.
std::string FormatNumber(const EntrySettings& entry, double value);
