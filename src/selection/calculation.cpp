// "Calcolo".
#include "selection/calculation.h"

#include <cmath>
#include <string_view>

#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/bulk_pass.h"
#include "selection/engine_screen.h"

namespace {

bool IsNumberField(const Program& program, int i) { return program.descriptor.fields[i].kind == FieldKind::Number; }

// The name of each Number field with the question; the first "S" gives
// that field, none gives 0. A beep follows.
int16_t AskNumberField(Program& program, std::string_view question) {
  TextScreen& screen = program.io.screen;
  int16_t chosen = 0;
  for (int i = 1; i <= program.descriptor.fieldCount && chosen == 0; ++i) {
    if (!IsNumberField(program, i)) continue;
    screen.Color(1, 7);
    PrintAtColumn(screen, 5, program.descriptor.fields[i].name);
    screen.Color(0, 7);
    PrintAtColumn(screen, 45, question);
    if (AnsweredYes(program)) chosen = static_cast<int16_t>(i);
    StartFreshLine(screen);
  }
  program.io.tone.Beep();
  return chosen;
}

// The operation key, echoed; nothing when it is not one of the four.
bool AskOperator(Program& program, CalcSpec& spec) {
  TextScreen& screen = program.io.screen;
  screen.NewLine();
  PrintAtColumn(screen, 5, "Quale operazione (+,-,x,:) ? ");
  const Key pressed = program.io.keyboard.ReadWholeKey();
  if (pressed.code >= ' ') screen.Print(std::string(1, static_cast<char>(pressed.code)));
  screen.NewLine();
  const int code = pressed.Extended() ? 0 : UpperCase(pressed.code);
  if (code == 0 || std::string_view("+-X:").find(static_cast<char>(code)) == std::string_view::npos) return false;
  spec.calcOperator = static_cast<char>(code);
  return true;
}

// A constant typed on the operand's line, or else the operand's field.
std::string AskConstantLine(Program& program, std::string_view prompt) {
  TextScreen& screen = program.io.screen;
  PrintAtColumn(screen, 5, "Valore");
  screen.Locate(screen.Row(), 45);
  return AskTextLine(program, prompt);
}

// The first line gives the constant or else the first operand's field;
// the second line is asked only after an empty first one.
void AskOperands(Program& program, CalcSpec& spec) {
  TextScreen& screen = program.io.screen;
  screen.NewLine();
  const std::string first = AskConstantLine(program, "Primo  operando ");
  if (!first.empty()) {
    spec.constant = first;
  } else {
    spec.operand1 = AskNumberField(program, "Primo  operando ? ");
  }
  screen.NewLine();
  const std::string second = first.empty() ? AskConstantLine(program, "Secondo operando ") : "";
  if (!second.empty()) {
    spec.constant = second;
  } else {
    spec.operand2 = AskNumberField(program, "Secondo operando ? ");
  }
}

double OperandValue(const Program& program, const CalcSpec& spec, int16_t operand) {
  return NumberValue(operand == 0 ? std::string_view(spec.constant)
                                  : std::string_view(program.archive.fieldValues[operand]));
}

// The result field's new text for the record in the buffer.
std::string ResultText(Program& program, const CalcSpec& spec) {
  const double a = OperandValue(program, spec, spec.operand1);
  const double b = OperandValue(program, spec, spec.operand2);
  double result = 0;
  switch (spec.calcOperator) {
    case '+':
      result = a + b;
      break;
    case '-':
      result = a - b;
      break;
    case 'X':
      result = a * b;
      break;
    default:
      if (b == 0) return kDivisionByZeroText;
      result = a / b;
  }
  return CalculationResultText(program, result, program.descriptor.fields[spec.resultField].decimals);
}

enum class Outcome { Restart, Leave, Done };

Outcome RunCalculation(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Calcolo", 34);
  screen.NewLine();
  PrintAtColumn(screen, 5, "Eseguo dei calcoli sul selezionato ? ");
  if (!AnsweredYes(program)) return Outcome::Leave;
  CalcSpec spec;
  if (!AskOperator(program, spec)) return Outcome::Restart;
  AskOperands(program, spec);
  screen.NewLine();
  screen.NewLine();
  spec.resultField = AskNumberField(program, "Risultato        ? ");
  screen.Color(4, 7);
  screen.NewLine();
  screen.NewLine();
  PrintAtColumn(screen, 34, "Confermi ? ");
  const bool confirmed = AnsweredYes(program);
  screen.Color(0, 7);
  if (!confirmed) return Outcome::Done;
  RewriteSelectedRecords(program, [&spec](Program& p) {
    if (spec.resultField == 0) return;
    const std::string text = ResultText(p, spec);
    p.archive.fieldValues[spec.resultField] =
        RightAligned(text, std::max<int>(p.descriptor.fields[spec.resultField].width, 0));
  });
  return Outcome::Done;
}

}  // namespace

// r rounded to the decimals, a half going to the larger value (to 9
// decimals for the free form), as FormatNumber writes it: the sign
// character and the digits, without padding.
std::string CalculationResultText(Program& program, double result, int decimals) {
  // Room for the largest double's 309 digits and the decimals of any field.
  constexpr int16_t kRoom = 1000;
  const double scale = std::pow(10.0, decimals < 0 ? 9 : decimals);
  EntrySettings& entry = program.entry;
  entry.entryWidth = kRoom;
  entry.entryDecimals = static_cast<int16_t>(decimals);
  const std::string text = FormatNumber(entry, std::floor(result * scale + 0.5) / scale);
  // FormatNumber writes no blank after the sign: the last blank is the
  // sign of a number 0 or above, or the padding just before a minus.
  const std::size_t lastBlank = text.rfind(' ');
  if (lastBlank == std::string::npos) return text;
  const bool minus = lastBlank + 1 < text.size() && text[lastBlank + 1] == '-';
  return text.substr(minus ? lastBlank + 1 : lastBlank);
}

void CalculateOnSelection(Program& program) {
  Outcome outcome = Outcome::Restart;
  while (outcome == Outcome::Restart) outcome = RunCalculation(program);
  if (outcome == Outcome::Leave) program.menuChoice = 1;
}
