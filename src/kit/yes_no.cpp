// Yes/no answers to a question just printed: S, N or Esc, echoed in white on
// black, then the question's colour again.
#include "kit/yes_no.h"

#include "core/program.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"

namespace {
// The next key in upper case; an extended key gives 0.
int ReadAnswerKey(Keyboard& keyboard) {
  const Key pressed = keyboard.ReadWholeKey();
  return pressed.Extended() ? 0 : UpperCase(pressed.code);
}
}  // namespace

std::string AskYesNo(Program& program) {
  TextScreen& screen = program.io.screen;
  int answer = 0;
  while (answer != 'S' && answer != 'N' && answer != key::kEsc) answer = ReadAnswerKey(program.io.keyboard);

  // The question's colour, from its last character.
  const int attribute = screen.Column() > 1
                            ? screen.AttrAt(screen.Row(), screen.Column() - 1)
                            : screen.Foreground() % 16 + 16 * screen.Background();
  screen.Color(15, 0);
  screen.Print(answer == 'S' ? "Si" : "No");
  if (screen.Row() < TextScreen::kRows) screen.Locate(screen.Row() + 1, 1);
  screen.Color(attribute % 16, attribute / 16);
  return std::string(1, static_cast<char>(answer));
}
