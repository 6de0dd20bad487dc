// The balance of the day: calories, weekly weight change, nutrients. Not built yet: returns at once.
#include "diet/balance.h"

void ShowBalance(Program&) {}
