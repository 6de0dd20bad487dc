// The end of a print job: the lines go to the printer, and a printer that
// fails says why on the bottom row, with nothing in memory lost.
#pragma once

struct Program;

// Hands the job to the printer. When it fails, its message and " - premere
// un tasto" stand on row 25 in white on red, and false is returned; the
// caller then waits for the key.
bool HandOverPrintJob(Program& program);
