// The form editor: draws a form from its table, moves a highlighted cursor
// over the fields, takes typed characters and closes with three questions.
#include "diet/form.h"

#include <algorithm>
#include <cmath>

#include "archive/number_entry.h"
#include "core/program.h"
#include "kit/yes_no.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// Runs a form on the text screen and hands the typed values back through the caller's array. Run
// copies the values into work_, draws the form and feeds keys to HandleKey until one of them ends
// it. Edits stay in work_ until Close accepts them and calls WriteBack, while the flags in
// program.diet tell the caller how the form ended. Rows count from 1 and element 0 of the arrays
// is unused, which is why 99 rows is the limit.
constexpr int kMaxRows = 99;

class FormEditor {
 public:
  FormEditor(Program& program, const FormSpec& spec, std::array<std::string, 100>& values)
      : program_(program),
        screen_(program.io.screen),
        spec_(spec),
        values_(values),
        rowCount_(std::min<int>({spec.rowCount, static_cast<int>(spec.rows.size()), kMaxRows})) {}

  void Run();

 private:
  const FormRow& Row(int i) const { return spec_.rows[i - 1]; }
  bool HasField(int i) const { return Row(i).fieldLength > 0; }
  bool Numeric(int i) const { return Row(i).fieldKind == 1; }
  // The 1 is the cell of the arrow before the field: a label of 10 at column 1 with 5 dots puts
  // the arrow at 16 and the field at 17.
  int FieldColumn(int i) const {
    return Row(i).screenColumn + static_cast<int>(Row(i).label.size()) + Row(i).dotCount + 1;
  }
  int FieldLength() const { return Row(current_).fieldLength; }
  // Needs position_ between 1 and the field's length; CursorOn, CursorOff and Type all go through
  // it.
  char& CharUnderCursor() { return work_[current_][position_ - 1]; }

  void Draw();
  void PrintField(int i);
  void PlaceCursor();
  void CursorOn();
  void CursorOff();
  void MoveTo(int row);
  void Type(char key);
  // Handles one key; false when the form is to be left.
  bool HandleKey();
  bool HandleExtendedKey(int code);
  // The questions after Enter; false when the form is to be left.
  bool Close();
  std::string Ask(std::string_view question);
  void WriteBack();

  Program& program_;
  TextScreen& screen_;
  const FormSpec& spec_;
  std::array<std::string, 100>& values_;
  const int rowCount_;
  std::array<std::string, 100> work_;
  int current_ = 1;
  int position_ = 1;
  // The row where Draw puts the cursor and where Down goes from the last row. Home sets it to 1,
  // Del to the row just blanked.
  int startRow_ = 1;
  // Colours of the cell under the cursor, taken by CursorOn and valid until the matching
  // CursorOff.
  uint8_t savedAttr_ = 0;
};

// A value fitted to its field: numbers to the right, text to the left, cut to length.
std::string Fit(const std::string& value, int length, bool numeric) {
  const auto width = static_cast<std::size_t>(std::max(length, 0));
  return numeric ? RightAligned(value, width) : LeftAligned(value, width);
}

void FormEditor::Run() {
  screen_.SetWidth(spec_.screenWidth);
  // Each text gets exactly its field's length; PrintField and CharUnderCursor index it relying on
  // that.
  for (int i = 1; i <= rowCount_; ++i) work_[i] = Fit(values_[i], Row(i).fieldLength, Numeric(i));
  Draw();
  while (HandleKey()) {
  }
  screen_.SetWidth(80);
}

void FormEditor::Draw() {
  screen_.Color(6, 0);
  screen_.Cls();
  // Cleared at each drawing, so the flags speak only of how the form is finally closed.
  program_.diet.formAnnulled = 0;
  program_.diet.formAccepted = 0;
  for (int i = 1; i <= rowCount_; ++i) {
    screen_.Locate(Row(i).screenRow, Row(i).screenColumn);
    screen_.Print(Row(i).label);
    screen_.Print(std::string(std::max<int>(Row(i).dotCount, 0), '.'));
    if (!HasField(i)) continue;
    screen_.Print("►"_cp);
    PrintField(i);
    screen_.Color(6, 0);
    screen_.Print("◄"_cp);
  }
  screen_.Locate(25, static_cast<int>(std::nearbyint(spec_.screenWidth / 3.0)));
  screen_.Print("◄─┘ = Fine"_cp);
  screen_.Color(7, 0);
  current_ = startRow_;
  PlaceCursor();
}

// Text fields in black on grey; numeric fields in groups of three from the
// right, alternating cyan and green, with the leftover digits on grey.
void FormEditor::PrintField(int i) {
  const std::string& text = work_[i];
  const int length = Row(i).fieldLength;
  screen_.Locate(Row(i).screenRow, FieldColumn(i));
  screen_.Color(0, 7);
  if (!Numeric(i)) {
    screen_.Print(text);
    return;
  }
  // A length of 7 leaves 1 lead digit, then groups at 2 (green) and 5 (cyan). Steps of 3 switch
  // between even and odd, which alternates the colours.
  const int lead = length % 3;
  screen_.Print(std::string_view(text).substr(0, lead));
  for (int start = lead + 1; start <= length; start += 3) {
    screen_.Color(0, start % 2 == 1 ? 3 : 2);
    screen_.Print(std::string_view(text).substr(start - 1, 3));
  }
}

// Goes forward from current_, wrapping at the end, to the first row with a field, so the form must
// have at least one. Numbers start at the last cell, where digits shift in; text starts at the
// first.
void FormEditor::PlaceCursor() {
  while (!HasField(current_)) current_ = current_ == rowCount_ ? 1 : current_ + 1;
  position_ = Numeric(current_) ? FieldLength() : 1;
  CursorOn();
}

void FormEditor::CursorOn() {
  const int row = Row(current_).screenRow;
  const int column = FieldColumn(current_) + position_ - 1;
  // Read before the cursor is painted; calling this twice without CursorOff would save the
  // cursor's own colours.
  savedAttr_ = screen_.AttrAt(row, column);
  screen_.Locate(row, column);
  screen_.Color(15, 5);
  screen_.Print(std::string(1, CharUnderCursor()));
  screen_.Color(0, 7);
}

void FormEditor::CursorOff() {
  screen_.Locate(Row(current_).screenRow, FieldColumn(current_) + position_ - 1);
  // Splits the attribute into foreground and background: 48 is black on cyan, 0 and 3.
  screen_.Color(savedAttr_ % 16, savedAttr_ / 16);
  screen_.Print(std::string(1, CharUnderCursor()));
  screen_.Color(0, 7);
}

void FormEditor::MoveTo(int row) {
  // Must come before current_ changes, or the old cell would stay highlighted.
  CursorOff();
  current_ = row;
  PlaceCursor();
}

void FormEditor::Type(char key) {
  std::string& field = work_[current_];
  const int length = FieldLength();
  // At its last cell a number fills like a calculator: "  12" and then 3 give " 123". Elsewhere
  // the key overwrites the cell.
  if (Numeric(current_) && position_ == length) {
    if (field.front() != ' ') return;  // full: nothing more fits
    if (key == ' ') {
      field.back() = ' ';
    } else {
      field = field.substr(1) + key;
    }
    PrintField(current_);
  } else {
    CharUnderCursor() = key;
  }
  // PrintField may have painted over the cursor, but a cell's colour depends only on its position,
  // so the saved one still holds.
  CursorOff();
  if (position_ < length) {
    ++position_;
  } else if (!Numeric(current_)) {
    program_.io.tone.Beep();
  }
  CursorOn();
}

bool FormEditor::HandleKey() {
  const Key pressed = program_.io.keyboard.ReadWholeKey();
  if (pressed.Extended()) return HandleExtendedKey(pressed.scanCode);
  const int code = pressed.code;
  if (code == key::kEnter) return Close();
  // Leaves without WriteBack, so the caller's values stay as they were.
  if (code == key::kEsc) {
    program_.diet.formAccepted = 0;
    program_.diet.formAnnulled = 0;
    return false;
  }
  if (code == ' ' || (code >= 35 && code <= 127)) Type(static_cast<char>(Numeric(current_) ? NumberKey(code) : code));
  return true;
}

bool FormEditor::HandleExtendedKey(int code) {
  switch (code) {
    case key::kRight:
      if (position_ < FieldLength()) {
        CursorOff();
        ++position_;
        CursorOn();
      } else {
        program_.io.tone.Beep();
      }
      break;
    case key::kLeft:
      if (position_ > 1) {
        CursorOff();
        --position_;
        CursorOn();
      } else {
        program_.io.tone.Beep();
      }
      break;
    case key::kDown:
      if (current_ < rowCount_) {
        MoveTo(current_ + 1);
      } else {
        program_.io.tone.Beep();
        MoveTo(startRow_);
      }
      break;
    case key::kUp:
      if (current_ > 1) {
        // One row up, and one more over a caption; above row 1 the search
        // goes on forward from row 1.
        int row = current_ - 1;
        if (!HasField(row)) row = std::max(row - 1, 1);
        MoveTo(row);
      } else {
        program_.io.tone.Beep();
        MoveTo(rowCount_);
      }
      break;
    case key::kHome:
      startRow_ = 1;
      MoveTo(1);
      break;
    case key::kEnd:
      MoveTo(rowCount_);
      break;
    case key::kDel:
      // Blanks the whole field, then redraws the form with the cursor back on this row.
      work_[current_] = std::string(FieldLength(), ' ');
      startRow_ = current_;
      Draw();
      break;
    default:
      break;
  }
  return true;
}

std::string FormEditor::Ask(std::string_view question) {
  screen_.Locate(25, static_cast<int>(std::nearbyint(spec_.screenWidth / 4.0)));
  screen_.Color(7, 0);
  screen_.Print(question);
  return AskYesNo(program_);
}

// Only two answers write back: confirming, and annulling twice, which sets both flags. Keeping the
// originals leaves the values alone with both flags 0. Taking back the annulment returns to the
// form without the third question.
bool FormEditor::Close() {
  if (Ask("Confermi i Dati ? ") == "S") {
    program_.diet.formAccepted = 1;
    WriteBack();
    return false;
  }
  if (Ask("   ANNULLO  i Dati ? ") == "S") {
    if (Ask("Confermi ANNULLO Dati  ? ") == "S") {
      program_.diet.formAnnulled = 1;
      program_.diet.formAccepted = 1;
      WriteBack();
      return false;
    }
    Draw();
    return true;
  }
  if (Ask("Mantengo i dati ORIGINALI ? ") == "S") {
    program_.diet.formAccepted = 0;
    return false;
  }
  Draw();
  return true;
}

void FormEditor::WriteBack() {
  // Values go back padded to their field's length, and rows without a field become empty.
  for (int i = 1; i <= rowCount_; ++i) values_[i] = work_[i];
}

}  // namespace

void EditForm(Program& program, const FormSpec& spec, std::array<std::string, 100>& values) {
  FormEditor(program, spec, values).Run();
}
