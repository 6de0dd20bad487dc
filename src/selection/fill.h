// "Inserimento": one typed value written into the chosen fields of every
// record of the current selection; the access word opens the maintenance
// of the archive's counters instead.
#pragma once

#include <string>
#include <string_view>

struct Program;
struct FieldSpec;

// The fill value in exactly the field's width: right-aligned for a Number
// field, left-aligned for the other kinds.
std::string FittedFillValue(std::string_view fillValue, const FieldSpec& field);
// Whether a fill value opens the maintenance mode: it is the access word,
// letter case aside.
bool IsAccessWord(const Program& program, const std::string& fillValue);
void FillSelection(Program& program);
