// The person's sex, weight, height and age, and the body coefficient.
#pragma once

struct Program;

void EnterPersonalData(Program& program);
