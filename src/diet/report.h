// The report of the foods eaten, on the screen and on paper.
#pragma once

struct Program;

void PrintIntakeReport(Program& program);
