// "Riseleziona" and "Aggiungi": a pass over the current selection that keeps
// the records meeting a criterion on one field, confirmed before it replaces
// the selection or, for "Aggiungi", is appended to the previous one.
#pragma once

struct Program;

// The reselection screen, the criteria menu, the pass and the confirmation;
// returns to the selection menu.
void Reselect(Program& program);
// Keeps the current selection in "SEL#C.QPK", selects the whole archive and
// runs an additive reselection over it.
void AddToSelection(Program& program);
