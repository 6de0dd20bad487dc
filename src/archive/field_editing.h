// Typing into one field of the record editor: the blinking cursor mark, the
// characters each kind of field accepts, the keys that change the text and
// the keys that end the editing with a command for the editor.
#pragma once

#include <cstdint>
#include <string>

#include "core/archive_records.h"

struct Program;

enum class FieldCommand {
  Enter,
  NextField,
  NextFieldAtEnd,
  PreviousField,
  PreviousFieldAtEnd,
  Up,
  Down,
  FirstField,
  LastField,
  PageUp,
  PageDown,
  NextFieldPage,
  PreviousFieldPage,
  FirstRecord,
  LastRecord,
  PageTop,
  PageBottom,
  GoTo,
  Leave,
};

struct FieldEdit {
  int row = 1;
  int column = 1;  // screen column of the field's first place
  FieldKind kind = FieldKind::Text;
  bool locked = false;  // shown and restorable, never changed
  std::string text;     // exactly the field's width
  int16_t cursorColumn = 1;
  bool insertMode = false;
};

// Whether the character may be typed into a field of that kind.
bool MayBeTyped(FieldKind kind, bool locked, int code);

// Edits the field in place, shown in 0 on 7, until a key ends the editing;
// refused keys beep.
FieldCommand EditField(Program& program, FieldEdit& field);
