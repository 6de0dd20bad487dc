// The report of the foods eaten, on the screen and on paper. Not built yet: returns at once.
#include "diet/report.h"

void PrintIntakeReport(Program&) {}
