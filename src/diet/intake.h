// The list of foods eaten in a day, with the totals against the minimums.
#pragma once

struct Program;

void EditIntake(Program& program);
