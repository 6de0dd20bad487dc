// The numbered list of the fields a selection screen offers, 0 (the record
// number, "Progressivo") to fieldCount, in two columns.
#pragma once

struct Program;

// The first half from the cursor's row down, the rest at column 40 from row
// firstRow; the cursor ends at the start of the row below the first column.
void ShowFieldList(Program& program, int firstRow);
