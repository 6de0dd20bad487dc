// "Visualizza": the records of the current selection listed on the screen
// at a pace the user sets with "-" and "+", with the totals of the summed
// fields. Its record line and pause are shared by the table print.
#pragma once

#include <cstdint>
#include <string>

struct Program;

// The record line: the number in five columns, "·", each field's stored
// text followed by "·".
std::string RecordLineText(const Program& program, int32_t n);
// Shows the unpacked record's line and an empty line after it, and adds
// each summed field's value to its total.
void ShowRecordLine(Program& program, int32_t n);
// A key pressed meanwhile holds the listing until one more key.
void PauseCheck(Program& program);
// The listing pass with the pace between records; Esc there leaves at once.
void ShowSelection(Program& program);
