// The full-screen record editor over the whole archive.
#pragma once

struct Program;

void EditRecords(Program& program);
