// Single-line frames. Not built yet.
#include "shell/frame.h"

void DrawFrame(Program&, int16_t, int16_t, int16_t, int16_t) {}
