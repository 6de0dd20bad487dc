// The list of foods eaten in a day, with the totals against the minimums. Not built yet: returns at once.
#include "diet/intake.h"

void EditIntake(Program&) {}
