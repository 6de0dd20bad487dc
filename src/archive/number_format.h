// Numbers formatted right-aligned to a width, with fixed decimals or free form.
#pragma once

#include <string>

#include "core/entry_settings.h"

// value right-aligned in entryWidth characters with entryDecimals decimals.
std::string FormatNumber(const EntrySettings& entry, double value);
