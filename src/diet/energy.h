// The hours of a typical day and the calories spent.
#pragma once

struct Program;

void AnalyseConsumption(Program& program);
