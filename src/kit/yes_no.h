// The answer to a yes/no question just printed: "S", "N" or Esc, echoed.
#pragma once

#include <string>

struct Program;

std::string AskYesNo(Program& program);
