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

// The scale a result is rounded at: 10 to its decimals, to 9 for the free form.
double ResultScale(int decimals) { return std::pow(10.0, decimals < 0 ? 9 : decimals); }

// The result rounded at scale, a half going to the larger value, as
// FormatNumber writes it without padding: the sign character and the digits.
void AppendResultText(std::string& out, double result, int decimals, double scale) {
  AppendNumberText(out, std::floor(result * scale + 0.5) / scale, decimals);
}

// The pass: each selected record's result written into the result field in
// the record buffer, the other fields left as they are.
void CalculateIntoRecords(Program& program, const CalcSpec& spec) {
  const int decimals = program.descriptor.fields[spec.resultField].decimals;
  const double scale = ResultScale(decimals);
  const double constant = NumberValue(spec.constant);
  const FieldPlace first = PlaceOfField(program, spec.operand1), second = PlaceOfField(program, spec.operand2);
  const FieldPlace result = PlaceOfField(program, spec.resultField);
  std::string text;
  RewriteSelectedRecords(program, [&](std::string& record) {
    if (spec.resultField == 0) return;
    const std::string_view fields(record);
    const double a = spec.operand1 == 0 ? constant : NumberValue(fields.substr(first.start, first.width));
    const double b = spec.operand2 == 0 ? constant : NumberValue(fields.substr(second.start, second.width));
    text.clear();
    switch (spec.calcOperator) {
      case '+':
        AppendResultText(text, a + b, decimals, scale);
        break;
      case '-':
        AppendResultText(text, a - b, decimals, scale);
        break;
      case 'X':
        AppendResultText(text, a * b, decimals, scale);
        break;
      default:
        if (b == 0) {
          text = kDivisionByZeroText;
        } else {
          AppendResultText(text, a / b, decimals, scale);
        }
    }
    PutRightAligned(text, record.data() + result.start, result.width);
  });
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
  CalculateIntoRecords(program, spec);
  return Outcome::Done;
}

}  // namespace

std::string CalculationResultText(double result, int decimals) {
  std::string text;
  AppendResultText(text, result, decimals, ResultScale(decimals));
  return text;
}

void CalculateOnSelection(Program& program) {
  Outcome outcome = Outcome::Restart;
  while (outcome == Outcome::Restart) outcome = RunCalculation(program);
  if (outcome == Outcome::Leave) program.menuChoice = 1;
}
