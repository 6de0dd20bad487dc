// The maintenance mode of the archive's three counters, reached through the
// access word typed as the value of "Inserimento".
#pragma once

struct Program;

// Shows the counters and, after the second question is answered "N", sets
// them as typed and writes them to their control records.
void MaintainCounters(Program& program);
