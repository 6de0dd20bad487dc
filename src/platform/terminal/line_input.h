// The keyboard line entry: a prompt, then a line typed with Backspace to
// correct it and Enter to end it.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// Prints the prompt at the cursor and reads a line (code page 437) in the
// current colours, at most up to the end of the row (a key beyond it beeps).
// Enter ends the line and moves the cursor to the start of the next row.
std::string LineInput(Platform& io, std::string_view prompt);
