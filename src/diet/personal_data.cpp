// The person's sex, weight, height and age, and the body coefficient. Not built yet: returns at once.
#include "diet/personal_data.h"

void EnterPersonalData(Program&) {}
