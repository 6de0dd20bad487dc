// The notice for an item of the selection menu that this version
// does not offer: said on a cleared screen and held until a key is pressed.
#pragma once

#include <string_view>

struct Program;

// function: the menu caption that leads to it, such as "Selezione".
void ShowUnavailable(Program& program, std::string_view function);
