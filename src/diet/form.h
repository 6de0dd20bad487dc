// A full-screen form laid out by a constant table, and its editor.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct Program;

struct FormRow {
  int16_t screenRow;
  int16_t screenColumn;
  std::string_view label;  // code page 437, trailing blanks included
  int16_t dotCount;
  int16_t fieldLength;  // 0: a caption without a field
  int16_t fieldKind;    // 1 numeric, 0 text
};

struct FormSpec {
  int16_t screenWidth;
  int16_t rowCount;
  std::span<const FormRow> rows;  // form rows 1 to rowCount, at rows[0] to rows[rowCount - 1]
};

// Shows the form over values[1..rowCount] and lets the user edit it. Leaves
// formAccepted (1 when the values were written back) and formAnnulled (1 when
// an annul was confirmed) in program.diet; values change only when accepted.
void EditForm(Program& program, const FormSpec& spec, std::array<std::string, 100>& values);
