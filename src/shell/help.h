// The two pages of help.
#pragma once

struct Program;

void ShowHelp(Program& program);
