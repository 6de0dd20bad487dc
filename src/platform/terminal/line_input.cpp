// The keyboard line entry.
#include "platform/terminal/line_input.h"

std::string LineInput(Platform& io, std::string_view prompt) {
  TextScreen& screen = io.screen;
  screen.Print(prompt);
  // A prompt that fills the row leaves the answer the whole next row.
  if (screen.Column() > screen.Width()) screen.NewLine();
  const int row = screen.Row();
  const int start = screen.Column();
  const std::size_t room = static_cast<std::size_t>(screen.Width() - start + 1);
  const bool cursorWasVisible = screen.CursorVisible();
  screen.ShowCursor(true);

  std::string line;
  // An extended key has code 0, which does nothing here.
  for (int code = io.keyboard.ReadWholeKey().code; code != key::kEnter; code = io.keyboard.ReadWholeKey().code) {
    if (code == key::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = start + static_cast<int>(line.size());
      screen.Locate(row, column);
      screen.Print(" ");
      screen.Locate(row, column);
    } else if (code >= 32) {
      if (line.size() == room) {
        io.tone.Beep();
        continue;
      }
      line += static_cast<char>(code);
      screen.Print(line.substr(line.size() - 1));
    }
  }
  screen.ShowCursor(cursorWasVisible);
  screen.NewLine();
  return line;
}
