// A short answer typed in a coloured box: free text, a number or a date.
#include "archive/number_entry.h"

#include <algorithm>
#include <string>

#include "archive/archive.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"

namespace {
constexpr char kBoxStart = 16, kBoxEnd = 17, kCursorMark = 22;
constexpr int kBoxFg = 1, kBoxBg = 2, kResultFg = 15, kResultBg = 0;

bool AllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date typed as ddmmyy, with a day from 1 to 31 and a month from 1 to 12.
bool IsDate(const std::string& answer) {
  if (answer.size() != 6 || !AllDigits(answer)) return false;
  const double day = NumberValue(answer.substr(0, 2));
  const double month = NumberValue(answer.substr(2, 2));
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Shows the answer in the box with the cursor mark after it, and leaves the
// cursor on the mark.
void ShowAnswer(TextScreen& screen, int row, int column, int width, const std::string& answer) {
  screen.Color(kBoxFg, kBoxBg);
  screen.PrintAt(row, column + 1, LeftAligned(answer, width) + kBoxEnd);
  screen.PrintAt(row, column + 1 + static_cast<int>(answer.size()), std::string(1, kCursorMark));
  screen.Locate(row, column + 1 + static_cast<int>(answer.size()));
}

// Reads keys until the answer is given or the entry is left; false when it
// was left empty or with Esc.
bool ReadAnswer(Program& program, int row, int column) {
  TextScreen& screen = program.io.screen;
  EntrySettings& entry = program.entry;
  const std::size_t width = std::max<int>(entry.entryWidth, 0);
  std::string answer;
  while (true) {
    ShowAnswer(screen, row, column, static_cast<int>(width), answer);
    // An extended key has code 0, which nothing below takes.
    const int typed = program.io.keyboard.ReadWholeKey().code;
    const int key = entry.entryKind == 1 ? NumberKey(typed) : typed;
    if (key == key::kEsc) {
      entry.entryText = std::string(1, key::kEsc);
      return false;
    }
    if (key == key::kEnter && answer.empty()) {
      entry.entryText = "";
      entry.entryValue = 0;
      return false;
    }
    if (key == '*' && answer.size() + 3 <= width) {
      answer += "000";
    } else if (key == key::kEnter) {
      const double value = NumberValue(answer);
      if (entry.entryKind == 1) {
        entry.entryText = FormatNumber(entry, value);
        entry.entryValue = value;
      } else if (entry.entryKind == 2) {
        if (!IsDate(answer)) continue;
        entry.entryText = answer;
        entry.entryValue = NumberValue(answer.substr(4, 2) + answer.substr(2, 2) + answer.substr(0, 2));
      } else {
        entry.entryText = LeftAligned(answer, width);
        entry.entryValue = value;
      }
      return true;
    } else if (key == ',' || key == ':' || key == '"') {
      continue;
    } else if (key == key::kBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (key >= 32 && answer.size() < width) {
      answer += static_cast<char>(key);
    } else if (key >= 32) {
      // A character that no longer fits is not dropped without a word.
      program.io.tone.Beep();
    }
  }
}
}  // namespace

void EditNumber(Program& program) {
  TextScreen& screen = program.io.screen;
  EntrySettings& entry = program.entry;
  if (entry.entryKind == 2) entry.entryWidth = 6;
  const int row = screen.Row();
  const int column = screen.Column();
  const int attribute = screen.AttrAt(row, column - 1);
  const int width = std::max<int>(entry.entryWidth, 0);

  screen.Color(kBoxFg, kBoxBg);
  screen.Print(kBoxStart + std::string(width, ' ') + kBoxEnd);
  const bool answered = ReadAnswer(program, row, column);

  screen.Color(kResultFg, kResultBg);
  screen.Locate(row, column);
  if (answered) {
    screen.Print(' ' + entry.entryText + ' ');
  } else {
    screen.Print(' ' + std::string(std::max(width - 1, 0), ' ') + "= ");
  }
  screen.NewLine();
  screen.Color(attribute % 16, attribute / 16);
}
