// "Calcolo": the sum, difference, product or quotient of two number fields,
// or of a number field and a constant, written into a number field of every
// record of the current selection.
#pragma once

#include <cstdint>
#include <string>

struct Program;

struct CalcSpec {
  char calcOperator = '+';  // "+", "-", "X" or ":"
  int16_t operand1 = 0;     // a Number field, or 0 for the constant
  int16_t operand2 = 0;
  std::string constant;     // empty when none was typed: the operand counts as 0
  int16_t resultField = 0;  // 0: no field changes
};

// The text a result is written as, for a field of these decimals: the sign
// or a blank, the whole part and exactly that many decimals, a half going
// to the larger value; below 0 decimals, the free form of FormatNumber.
std::string CalculationResultText(double result, int decimals);
// The text a quotient by zero is written as, before it is fitted to the field.
inline constexpr const char* kDivisionByZeroText = " 0 Errore";

// Asks for the operation and runs it over the selection. Refusing its first
// question sets menuChoice to 1: the selection workspace is to be left.
void CalculateOnSelection(Program& program);
