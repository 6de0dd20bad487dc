// Number entry and formatting. Not built yet.
#include "archive/number_entry.h"

void EditNumber(Program&) {}
std::string FormatNumber(const EntrySettings& entry, double) { return std::string(entry.entryWidth, ' '); }
