// The hours form: how many hours of a typical day go to each of nine activities.
#pragma once

#include "diet/form.h"

// Row 1 is the caption; rows 2 to 10 are sleep, driving, light, medium and
// heavy work, rest, walking, running and cycling.
extern const FormSpec kHoursForm;
