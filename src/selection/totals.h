// "Totalizza": the sums of the fields marked for totals over the current
// selection, shown with the count of records summed.
#pragma once

struct Program;

// The mask the totals are shown with again at column 50.
inline constexpr const char* kTotalMask = "#################,.##";

void TotalSelection(Program& program);
