// The opening credits with the crawling figure and the tune. Not built yet: returns at once.
#include "shell/credits.h"

void ShowCredits(Program&) {}
