// "Ordina" and "Unico": the current selection put in the order of one
// field's text, and kept to one record per text or per record number. The
// sort runs inside the program over the work files "SORTIN.QPK" and
// "SORTOUT.QPK".
#pragma once

#include "selection/work_file.h"

struct Program;

// The "Ordinamento" screen: a field chosen from the list sorts the selection.
void SortSelection(Program& program);
// The "Unico" screen: one record for each text of the chosen field, or on
// field 0 each record number once, in ascending order.
void MakeUnique(Program& program);
