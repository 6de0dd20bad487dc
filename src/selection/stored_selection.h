// "Memorizza" and "Nuova memorizzata": the current selection kept under a
// digit from 0 to 9 in "SEL#" + digit + ".QPK", which outlives the run, and
// a kept selection made the current one again.
#pragma once

#include <string>

struct Program;

// The name of the stored selection of a digit: "SEL#3.QPK".
std::string StoredSelectionName(char digit);
// The "Memorizza Selezione" screen: a digit, then a listing pass that shows
// each record and stores its number.
void StoreSelection(Program& program);
// The "Recupera Selezione" screen: a digit whose stored selection becomes
// the current one; without one the selection is left empty.
void RecallSelection(Program& program);
