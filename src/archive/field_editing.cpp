// Typing into one field of the record editor, the cursor mark blinking
// while the editor waits for a key with the end of each phase as deadline.
#include "archive/field_editing.h"

#include <algorithm>
#include <optional>

#include "archive/number_entry.h"
#include "core/program.h"
#include "platform/terminal/keyboard.h"

namespace {
constexpr double kBlinkPhase = 0.3;
constexpr char kOverwriteMark = static_cast<char>(178);  // ▓
constexpr char kInsertMark = static_cast<char>(219);     // █

bool IsDigit(int code) { return code >= '0' && code <= '9'; }

void ShowCell(Program& program, const FieldEdit& field, char ch) {
  program.io.screen.Color(0, 7);
  program.io.screen.PrintAt(field.row, field.column + field.cursorColumn - 1, std::string(1, ch));
}

// Waits for a key while the mark and the character under it take turns.
Key WaitBlinking(Program& program, const FieldEdit& field) {
  const char mark = field.insertMode ? kInsertMark : kOverwriteMark;
  const char under = field.text[field.cursorColumn - 1];
  for (bool markShown = true;; markShown = !markShown) {
    ShowCell(program, field, markShown ? mark : under);
    if (const std::optional<Key> key = program.io.keyboard.WaitWholeKey(kBlinkPhase)) {
      ShowCell(program, field, under);
      return *key;
    }
  }
}

// The command of a key that ends the editing, if it is one: the plain
// keys, or with Ctrl held only the Ctrl keys.
std::optional<FieldCommand> CommandOf(const Key& key) {
  if (!key.Extended()) {
    if (key.ctrl) return std::nullopt;
    switch (key.code) {
      case key::kEnter: return FieldCommand::Enter;
      case key::kTab: return FieldCommand::NextFieldPage;
      case key::kEsc: return FieldCommand::Leave;
      default: return std::nullopt;
    }
  }
  if (key.ctrl) {
    switch (key.scanCode) {
      case key::kCtrlHome: return FieldCommand::FirstRecord;
      case key::kCtrlEnd: return FieldCommand::LastRecord;
      case key::kCtrlPgUp: return FieldCommand::PageTop;
      case key::kCtrlPgDn: return FieldCommand::PageBottom;
      default: return std::nullopt;
    }
  }
  switch (key.scanCode) {
    case key::kRight: return FieldCommand::NextField;
    case key::kLeft: return FieldCommand::PreviousField;
    case key::kUp: return FieldCommand::Up;
    case key::kDown: return FieldCommand::Down;
    case key::kHome: return FieldCommand::FirstField;
    case key::kEnd: return FieldCommand::LastField;
    case key::kPgUp: return FieldCommand::PageUp;
    case key::kPgDn: return FieldCommand::PageDown;
    case key::kShiftTab: return FieldCommand::PreviousFieldPage;
    case key::kF1 + 4: return FieldCommand::GoTo;
    case key::kAltU: return FieldCommand::Leave;
    default: return std::nullopt;
  }
}

void Type(FieldEdit& field, char ch) {
  std::string& text = field.text;
  const std::size_t at = field.cursorColumn - 1;
  if (field.kind == FieldKind::Number && field.cursorColumn == 1) text.assign(text.size(), ' ');
  if (field.insertMode) {
    text.insert(at, 1, ch);
    text.pop_back();
  } else {
    text[at] = ch;
  }
  ++field.cursorColumn;
}

// Removes the character at place at (from 0); the rest moves left and the
// last place becomes blank.
void RemoveAt(std::string& text, std::size_t at) {
  text.erase(at, 1);
  text.push_back(' ');
}

// Handles a key that changes the text or the cursor; false for a refused key.
// Sets the command when the key ends the editing.
bool HandleKey(FieldEdit& field, const Key& key, const std::string& startText, std::optional<FieldCommand>& command) {
  const int width = static_cast<int>(field.text.size());
  if (!key.Extended()) {
    if (key.code == key::kBackspace) {
      if (field.locked) return false;
      if (field.cursorColumn > 1) {
        RemoveAt(field.text, field.cursorColumn - 2);
        --field.cursorColumn;
      }
      return true;
    }
    const int code = field.kind == FieldKind::Number ? NumberKey(key.code) : key.code;
    if (key.ctrl || !MayBeTyped(field.kind, field.locked, code)) return false;
    Type(field, static_cast<char>(code));
    return true;
  }
  if (key.ctrl) {
    if (key.scanCode == key::kCtrlRight) {
      if (++field.cursorColumn > width) command = FieldCommand::NextFieldAtEnd;
      return true;
    }
    if (key.scanCode == key::kCtrlLeft) {
      if (--field.cursorColumn < 1) command = FieldCommand::PreviousFieldAtEnd;
      return true;
    }
    return false;
  }
  switch (key.scanCode) {
    case key::kDel:
      if (field.locked) return false;
      RemoveAt(field.text, field.cursorColumn - 1);
      return true;
    case key::kIns: field.insertMode = !field.insertMode; return true;
    case key::kAltR: field.text = startText; return true;
    case key::kAltC:
      if (!field.locked) field.text.assign(width, ' ');
      return true;
    default: return false;
  }
}

void ShowText(Program& program, const FieldEdit& field) {
  program.io.screen.Color(0, 7);
  program.io.screen.PrintAt(field.row, field.column, field.text);
}
}  // namespace

bool MayBeTyped(FieldKind kind, bool locked, int code) {
  if (locked) return false;
  if (code == ' ') return true;
  switch (kind) {
    case FieldKind::Number: return IsDigit(code) || code == '-' || code == '.';
    case FieldKind::DigitText: return IsDigit(code) || code == '/' || code == '-' || code == '.';
    case FieldKind::Text: return code >= 33 && code <= 129;
  }
  return false;
}

FieldCommand EditField(Program& program, FieldEdit& field) {
  const std::string startText = field.text;
  const int16_t width = static_cast<int16_t>(field.text.size());
  field.cursorColumn = std::clamp<int16_t>(field.cursorColumn, 1, width);
  ShowText(program, field);
  for (;;) {
    const Key key = WaitBlinking(program, field);
    std::optional<FieldCommand> command = CommandOf(key);
    if (!command && !HandleKey(field, key, startText, command)) program.io.tone.Beep();
    field.cursorColumn = std::clamp<int16_t>(field.cursorColumn, 1, width);
    ShowText(program, field);
    if (command) return *command;
  }
}
