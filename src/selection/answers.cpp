// How the selection engine asks.
#include "selection/answers.h"

#include "archive/number_entry.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "kit/yes_no.h"
#include "platform/terminal/line_input.h"
#include "platform/text.h"

namespace {
// Puts the engine's questions through the shared yes/no, number and line editors and turns their
// outcomes into plain values. Whole lines are asked in a loop that ends only with an acceptable
// line, and a refused one goes through RefuseLine before the prompt is shown again.
std::string FullPrompt(std::string_view prompt, bool questionMark) {
  return std::string(prompt) + (questionMark ? "? " : "");
}
}  // namespace

bool AnsweredYes(Program& program) { return AskYesNo(program) == "S"; }

void AskEntry(Program& program, int width, int kind) {
  EntrySettings& entry = program.entry;
  entry.entryWidth = static_cast<int16_t>(width);
  entry.entryKind = static_cast<int16_t>(kind);
  entry.entryDecimals = 0;
  EditNumber(program);
  // Tested after the editor returns, so text typed before the Esc is dropped too.
  if (EntryCancelled(entry)) {
    entry.entryText.clear();
    entry.entryValue = 0;
  }
}

void RefuseLine(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.NewLine();
  screen.Print("Ricominciare da capo");
  screen.NewLine();
}

std::string AskTextLine(Program& program, std::string_view prompt, bool questionMark) {
  while (true) {
    const std::string line = Trimmed(LineInput(program.io, FullPrompt(prompt, questionMark)));
    // An empty line holds no comma and is returned, so callers can take it as no answer.
    if (line.find(',') == std::string::npos) return line;
    RefuseLine(program);
  }
}

double AskNumberLine(Program& program, std::string_view prompt) {
  while (true) {
    const std::string line = LineInput(program.io, FullPrompt(prompt, true));
    if (IsNumberText(line)) return NumberValue(line);
    RefuseLine(program);
  }
}
