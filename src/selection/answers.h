// How the selection engine asks: yes/no questions, short number or text
// entries (Esc counts as an empty entry) and whole lines.
#pragma once

#include <string>
#include <string_view>

struct Program;

// AskYesNo after a question just printed; true for "S" (Esc counts as "N").
bool AnsweredYes(Program& program);
// EditNumber at the cursor with this width, as a number (kind 1) or a text
// (kind 0), no decimals. An Esc leaves the empty entry: text "" and value 0.
void AskEntry(Program& program, int width, int kind);
// A whole line after the prompt and "? " (or the prompt alone), the blanks
// at its ends dropped. A line holding a comma is answered "Ricominciare da
// capo" and asked again.
std::string AskTextLine(Program& program, std::string_view prompt, bool questionMark = true);
// A whole line after the prompt and "? " that must be a number; anything
// else is answered "Ricominciare da capo" and asked again.
double AskNumberLine(Program& program, std::string_view prompt);
// The answer to a refused line, before the prompt comes again.
void RefuseLine(Program& program);
