// The light-bar menu: a framed box of items with a shadow, a bar moved by
// arrows, keypad digits or hot keys, and a description line.
#pragma once

#include "core/menu_list.h"

struct Program;

// Draws the menu with the text of item 1 at the cursor; leaves the chosen
// item, or 0 for Esc, in menuChoice.
void ShowMenu(Program& program);
