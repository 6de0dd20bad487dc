// A single-line frame between two screen corners.
#pragma once

#include <cstdint>

struct Program;

void DrawFrame(Program& program, int16_t top, int16_t left, int16_t bottom, int16_t right);
