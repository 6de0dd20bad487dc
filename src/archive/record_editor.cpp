// The record editor: the screen, the page of 17 list lines kept in memory,
// the commands that move over records and fields, adding records at the
// end and dropping blank ones there when leaving.
#include "archive/record_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "archive/archive.h"
#include "archive/field_editing.h"
#include "archive/field_window.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {
constexpr int16_t kPageRows = 17;
constexpr int kListTop = 6;  // screen row of list row 1
constexpr int kScreenWidth = 80;
constexpr int kGoToWidth = 6;

struct Editor {
  explicit Editor(Program& p) : program(p), screen(p.io.screen), descriptor(p.descriptor), archive(p.archive) {}

  Program& program;
  TextScreen& screen;
  const ArchiveDescriptor& descriptor;
  ArchiveFile& archive;

  int16_t currentRecord = 1;
  int16_t topRecord = 1;
  int16_t cursorRow = 1;
  int16_t bottomRecord = 1;
  int16_t editField = 1;
  int16_t firstVisibleField = 1;
  int16_t lastVisibleField = 1;
  int16_t cursorColumn = 1;
  bool insertMode = false;
  // Opened on a count of 0 over a record 1 that holds something: the count
  // of 1 is stored once record 1 is first written.
  bool countAfterFirstWrite = false;
  std::array<std::string, kPageRows + 1> listLines;  // rows 1 to 17

  // As last drawn.
  int16_t drawnTop = 1;
  int16_t drawnFirst = 1;
};

int16_t RecordNumber(int32_t n) { return static_cast<int16_t>(n); }
int16_t FieldWidth(const Editor& e, int16_t field) { return e.descriptor.fields[field].width; }

std::string DottedNumber(int32_t value, std::size_t places) {
  const std::string text = std::string(places - 1, '.') + std::to_string(value);
  return text.substr(text.size() - std::min(text.size(), places));
}

// The current record into recordBuffer and fieldValues.
void ReadCurrent(Editor& e) {
  ReadRecord(e.program, e.currentRecord);
  UnpackRecord(e.program);
}

std::string BlankLine(const Editor& e) {
  return std::string(SpanWidth(e.descriptor, 1, e.descriptor.fieldCount), ' ');
}

// The list line of the record in recordBuffer: each field and a blank.
std::string LineOfBuffer(Editor& e) {
  UnpackRecord(e.program);
  std::string line;
  for (int16_t f = 1; f <= e.descriptor.fieldCount; ++f) line += e.archive.fieldValues[f] + ' ';
  return line;
}

void DrawListRow(Editor& e, int16_t row) {
  const int start = ListPosition(e.descriptor, e.firstVisibleField) - 1;
  std::string visible = e.listLines[row].substr(start, SpanWidth(e.descriptor, e.firstVisibleField, e.lastVisibleField));
  visible.resize(kScreenWidth, ' ');
  e.screen.Color(6, 0);
  e.screen.PrintAt(row + kListTop - 1, 1, visible);
}

void DrawFieldNames(Editor& e) {
  e.screen.Color(2, 0);
  e.screen.PrintAt(4, 1, std::string(kScreenWidth, ' '));
  e.screen.Color(0, 7);
  for (int16_t f = e.firstVisibleField; f <= e.lastVisibleField; ++f) {
    e.screen.PrintAt(4, ScreenColumn(e.descriptor, e.firstVisibleField, f), e.descriptor.fields[f].name);
  }
}

// The window of fields from firstVisibleField, with editField kept inside it.
void ComputeFieldWindow(Editor& e) {
  e.lastVisibleField = LastVisibleField(e.descriptor, e.firstVisibleField);
  e.editField = std::min(e.editField, e.lastVisibleField);
}

// Draws what changed since the last drawing: the rows moved by a new top
// record (reading only the records coming into view), or every row again
// from the lines when the field window moved.
void RedrawPage(Editor& e) {
  e.bottomRecord = RecordNumber(std::min<int32_t>(e.topRecord + kPageRows - 1, e.archive.recordCount));
  ComputeFieldWindow(e);
  if (e.firstVisibleField != e.drawnFirst) {
    for (int16_t row = 1; row <= kPageRows; ++row) DrawListRow(e, row);
  }
  DrawFieldNames(e);
  if (const int shift = e.topRecord - e.drawnTop; shift != 0) {
    const int step = shift > 0 ? 1 : -1;
    for (int row = shift > 0 ? 1 : kPageRows; row >= 1 && row <= kPageRows; row += step) {
      const int record = e.topRecord + row - 1;
      if (row + shift >= 1 && row + shift <= kPageRows) {
        e.listLines[row] = e.listLines[row + shift];
      } else if (record <= e.archive.recordCount) {
        ReadRecord(e.program, record);
        e.listLines[row] = LineOfBuffer(e);
      } else {
        e.listLines[row] = BlankLine(e);
      }
      DrawListRow(e, static_cast<int16_t>(row));
    }
  }
  e.drawnTop = e.topRecord;
  e.drawnFirst = e.firstVisibleField;
}

void DrawFixedRows(Editor& e) {
  const std::string doubleRule = Repeat("═"_cp, 79);
  e.screen.Color(2, 0);
  e.screen.Cls();
  for (int row : {1, 3, 23, 25}) e.screen.PrintAt(row, 1, doubleRule);
  e.screen.PrintAt(5, 1, Repeat("─"_cp, 79));
  e.screen.PrintAt(2, 1, "Record:");
  e.screen.PrintAt(2, 29, "Campo:");
  e.screen.PrintAt(2, 50, "Agg./Pres.:");
  e.screen.PrintAt(24, 2, "Comandi:");
  e.screen.PrintAt(24, 12, "Frecce, Pg, Home, End, Tab, F5, ALT+C, ALT+R, ALT+U, INS, ESC, ecc.");
}

void DrawStatus(Editor& e) {
  e.screen.Color(0, 7);
  e.screen.PrintAt(2, 10, DottedNumber(e.currentRecord, 5) + "/" + DottedNumber(e.descriptor.baseRecord, 5));
  e.screen.PrintAt(2, 37, DottedNumber(e.editField, 2) + "/" + DottedNumber(e.descriptor.fieldCount, 2));
  e.screen.PrintAt(2, 63, DottedNumber(e.archive.updatedCount, 5) + "/" + DottedNumber(e.archive.recordCount, 5));
}

// The count of records in use into its control record; the record buffer is
// lost, so the caller reads what it needs again.
void StoreRecordCount(Editor& e) { WriteControlRecord(e.program, 2, e.archive.recordCount, false); }

void WriteBlankRecord(Editor& e, int32_t n) {
  e.archive.recordBuffer.assign(e.descriptor.recordLength, ' ');
  WriteRecord(e.program, n);
}

bool AllBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The record in the buffer holds nothing but blanks before its line end.
bool BufferBlank(const Editor& e) {
  const std::string& buffer = e.archive.recordBuffer;
  return AllBlank(buffer.substr(0, buffer.size() - std::min<std::size_t>(buffer.size(), 2)));
}

void Start(Editor& e) {
  // A count of 0 opens on record 1: made blank where the file has none yet,
  // kept as it is where it holds something (a count damaged or left out),
  // the count then following its first write.
  if (e.archive.recordCount == 0) {
    ReadRecord(e.program, 1);
    e.archive.recordCount = 1;
    if (BufferBlank(e)) {
      WriteBlankRecord(e, 1);
      StoreRecordCount(e);
    } else {
      e.countAfterFirstWrite = true;
    }
  }
  e.currentRecord = e.topRecord = RecordNumber(e.archive.recordCount);
  DrawFixedRows(e);
  ReadCurrent(e);
  e.listLines.fill(BlankLine(e));
  e.listLines[1] = LineOfBuffer(e);
  e.bottomRecord = e.currentRecord;
  ComputeFieldWindow(e);
  DrawFieldNames(e);
  for (int16_t row = 1; row <= kPageRows; ++row) DrawListRow(e, row);
  e.drawnTop = e.topRecord;
  e.drawnFirst = e.firstVisibleField;
}

bool Locked(const Editor& e) {
  return e.descriptor.fields[e.editField].isKey == 1 && e.currentRecord <= e.archive.updatedCount;
}

// Edits editField of the current record; unless the command is Enter, the
// record is written, changed or not.
FieldCommand EditCurrentField(Editor& e) {
  const FieldSpec& fieldSpec = e.descriptor.fields[e.editField];
  FieldEdit field{.row = e.cursorRow + kListTop - 1,
                  .column = ScreenColumn(e.descriptor, e.firstVisibleField, e.editField),
                  .kind = fieldSpec.kind,
                  .locked = Locked(e),
                  .text = e.archive.fieldValues[e.editField],
                  .cursorColumn = e.cursorColumn,
                  .insertMode = e.insertMode};
  const FieldCommand command = EditField(e.program, field);
  e.cursorColumn = field.cursorColumn;
  e.insertMode = field.insertMode;
  std::string text = field.text;
  if (fieldSpec.kind == FieldKind::Number && !field.locked && !AllBlank(text)) {
    e.program.entry.entryWidth = fieldSpec.width;
    e.program.entry.entryDecimals = fieldSpec.decimals;
    text = FormatNumber(e.program.entry, NumberValue(text));
  }
  if (command != FieldCommand::Enter) {
    std::string& buffer = e.archive.recordBuffer;
    buffer.replace(RecordPosition(e.descriptor, e.editField) - 1, fieldSpec.width, text);
    buffer.replace(buffer.size() - 2, 2, "\r\n");
    WriteRecord(e.program, e.currentRecord);
    if (e.countAfterFirstWrite) {
      e.countAfterFirstWrite = false;
      const std::string record = buffer;
      StoreRecordCount(e);
      buffer = record;
    }
  }
  e.archive.fieldValues[e.editField] = text;
  e.screen.Color(6, 0);
  e.screen.PrintAt(field.row, field.column, text);
  e.listLines[e.cursorRow].replace(ListPosition(e.descriptor, e.editField) - 1, fieldSpec.width, text);
  return command;
}

// Down on the last record, when it holds anything and there is room.
void AddRecordAtEnd(Editor& e) {
  if (e.currentRecord != e.archive.recordCount || e.archive.recordCount >= e.descriptor.baseRecord || BufferBlank(e)) {
    return;
  }
  // The blank record goes first, so that the count never names a record
  // that was not written.
  WriteBlankRecord(e, e.archive.recordCount + 1);
  ++e.archive.recordCount;
  StoreRecordCount(e);
}

// The record-number prompt on row 2; a number from 1 to recordCount with
// Enter goes there, with Esc stays; anything else asks again.
void GoTo(Editor& e) {
  for (;;) {
    const std::string digits = std::to_string(e.currentRecord);
    FieldEdit prompt{.row = 2,
                     .column = 9,
                     .kind = FieldKind::Number,
                     .text = std::string(kGoToWidth - std::min<std::size_t>(digits.size(), kGoToWidth), ' ') + digits,
                     .cursorColumn = 1,
                     .insertMode = e.insertMode};
    const FieldCommand command = EditField(e.program, prompt);
    e.insertMode = prompt.insertMode;
    const int32_t n = RoundToInt32(NumberValue(prompt.text));
    e.screen.Color(2, 0);
    e.screen.PrintAt(2, 9, std::string(kGoToWidth, ' '));
    const bool inRange = n >= 1 && n <= e.archive.recordCount;
    if (inRange && command == FieldCommand::Enter) {
      e.currentRecord = e.topRecord = RecordNumber(n);
      e.editField = e.firstVisibleField = 1;
      e.cursorRow = 1;
      RedrawPage(e);
      ReadCurrent(e);
      break;
    }
    if (inRange && command == FieldCommand::Leave) break;
  }
  e.cursorColumn = 1;
}

// Drops the blank records at the end, storing each new count at once, and
// makes every write durable.
void Leave(Editor& e) {
  while (e.archive.recordCount >= 1) {
    ReadRecord(e.program, e.archive.recordCount);
    const std::string& buffer = e.archive.recordBuffer;
    const std::size_t firstChar = buffer.find_first_not_of(' ');
    if (firstChar != std::string::npos && buffer.size() - firstChar > 2) break;
    --e.archive.recordCount;
    StoreRecordCount(e);
  }
  e.archive.file.Sync();
}

void ToPreviousField(Editor& e, bool atEnd) {
  if (e.editField <= 1) {
    e.cursorColumn = 1;
    return;
  }
  --e.editField;
  e.cursorColumn = atEnd ? FieldWidth(e, e.editField) : int16_t{1};
  // A field left of the window brings the window with it.
  if (e.editField < e.firstVisibleField) {
    e.firstVisibleField = e.editField;
    RedrawPage(e);
  }
}

// Carries out a command; false when it leaves the editor.
bool Carry(Editor& e, FieldCommand command) {
  const int32_t recordCount = e.archive.recordCount;
  switch (command) {
    case FieldCommand::Enter: e.cursorColumn = 1; break;
    case FieldCommand::NextField:
    case FieldCommand::NextFieldAtEnd:
      if (e.editField < e.descriptor.fieldCount) {
        ++e.editField;
        e.cursorColumn = 1;
      } else if (command == FieldCommand::NextField) {
        e.cursorColumn = 1;
      }
      break;
    case FieldCommand::PreviousField: ToPreviousField(e, false); break;
    case FieldCommand::PreviousFieldAtEnd: ToPreviousField(e, true); break;
    case FieldCommand::Up:
      e.cursorColumn = 1;
      if (e.currentRecord > 1) {
        --e.currentRecord;
        if (e.cursorRow == 1) {
          --e.topRecord;
          RedrawPage(e);
        } else {
          --e.cursorRow;
        }
      }
      ReadCurrent(e);
      break;
    case FieldCommand::Down:
      e.cursorColumn = 1;
      AddRecordAtEnd(e);
      if (e.currentRecord < e.archive.recordCount) {
        ++e.currentRecord;
        if (e.currentRecord <= e.bottomRecord || e.archive.recordCount <= kPageRows) {
          ++e.cursorRow;
        } else {
          ++e.topRecord;
          RedrawPage(e);
        }
      }
      ReadCurrent(e);
      break;
    case FieldCommand::FirstField:
      if (e.editField > 1) {
        e.editField = e.firstVisibleField = 1;
        e.cursorColumn = 1;
        RedrawPage(e);
      }
      break;
    case FieldCommand::LastField:
      if (e.editField < e.descriptor.fieldCount) {
        e.firstVisibleField = FirstFieldShowingLast(e.descriptor);
        e.editField = e.descriptor.fieldCount;
        e.cursorColumn = 1;
        RedrawPage(e);
      }
      break;
    case FieldCommand::PageUp:
      if (e.currentRecord - kPageRows >= 1) {
        e.currentRecord -= kPageRows;
        if (e.currentRecord - e.cursorRow + 1 >= 1) {
          e.topRecord = RecordNumber(e.currentRecord - e.cursorRow + 1);
        } else {
          e.topRecord = 1;
          e.cursorRow = e.currentRecord;
        }
        RedrawPage(e);
        ReadCurrent(e);
      }
      break;
    case FieldCommand::PageDown:
      if (e.currentRecord + kPageRows <= recordCount) {
        e.currentRecord += kPageRows;
        e.topRecord += kPageRows;
        RedrawPage(e);
        ReadCurrent(e);
      }
      break;
    case FieldCommand::NextFieldPage:
      if (e.lastVisibleField < e.descriptor.fieldCount) {
        e.editField = e.firstVisibleField = static_cast<int16_t>(e.lastVisibleField + 1);
        e.cursorColumn = 1;
        RedrawPage(e);
      }
      break;
    case FieldCommand::PreviousFieldPage:
      e.editField = e.firstVisibleField = PreviousFieldPage(e.descriptor, e.editField);
      RedrawPage(e);
      break;
    case FieldCommand::FirstRecord:
      e.currentRecord = e.topRecord = e.cursorRow = e.editField = e.firstVisibleField = e.cursorColumn = 1;
      RedrawPage(e);
      ReadCurrent(e);
      break;
    case FieldCommand::LastRecord:
      e.currentRecord = RecordNumber(recordCount);
      e.editField = e.firstVisibleField = 1;
      if (recordCount >= kPageRows) {
        e.topRecord = RecordNumber(recordCount - kPageRows + 1);
        e.cursorRow = kPageRows;
      } else {
        e.topRecord = 1;
        e.cursorRow = RecordNumber(recordCount);
      }
      e.cursorColumn = 1;
      RedrawPage(e);
      ReadCurrent(e);
      break;
    case FieldCommand::PageTop:
      e.currentRecord = e.topRecord;
      e.cursorRow = e.cursorColumn = 1;
      ReadCurrent(e);
      break;
    case FieldCommand::PageBottom:
      e.currentRecord = e.bottomRecord;
      e.cursorRow = static_cast<int16_t>(e.bottomRecord - e.topRecord + 1);
      e.cursorColumn = 1;
      ReadCurrent(e);
      break;
    case FieldCommand::GoTo: GoTo(e); break;
    case FieldCommand::Leave: Leave(e); return false;
  }
  return true;
}
}  // namespace

void EditRecords(Program& program) {
  Editor e(program);
  Start(e);
  do {
    ComputeFieldWindow(e);
    DrawStatus(e);
  } while (Carry(e, EditCurrentField(e)));
}
