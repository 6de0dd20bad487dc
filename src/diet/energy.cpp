// The hours of a typical day and the calories spent. Not built yet: returns at once.
#include "diet/energy.h"

void AnalyseConsumption(Program&) {}
