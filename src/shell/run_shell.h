// The program from start to end: start-up, the main screen, its menus and
// the dispatch of every choice.
#pragma once

struct Program;

// Returns when the user confirms the exit.
void RunShell(Program& program);
