// The balance of the day: calories, weekly weight change, nutrients.
#pragma once

struct Program;

void ShowBalance(Program& program);
