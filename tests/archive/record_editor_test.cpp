// The record editor on the scripted terminal: its screen, typing into each
// kind of field, the commands over records and fields, the record file
// after every change, and the page redraw reading only what comes into view.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "archive/record_editor.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/text.h"
#include "support/session.h"
#include "support/wide_archive.h"

namespace {

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
void WriteArchive(Session& s, const std::vector<std::string>& records, int updatedCount = 0, int recordCount = -1) {
  WriteWideArchive(s.dir, records, updatedCount, recordCount);
}

void OpenAndEdit(Program& p) {
  LoadDescriptor(p, "Descrive.QPK");
  OpenArchive(p);
  EditRecords(p);
}

std::string OnDisk(Session& s, int n) { return s.ReadFile("PROVA.QPK").substr((n - 1) * kWideLength, kWideLength); }
std::string CountRecord(Session& s) { return OnDisk(s, kWideBase + 2); }
std::string LeftCount(int value) { return LeftAligned(" " + std::to_string(value), kWideLength); }

// The list row (1-17) whose cells are drawn 0 on 7 at the column: where the
// field being edited stands, or 0.
int EditedRow(const Session& s, int column) {
  for (int row = 1; row <= 17; ++row) {
    if (s.Fg(row + 5, column) == 0 && s.Bg(row + 5, column) == 7) return row;
  }
  return 0;
}

TEST(EditRecords, DrawsItsScreenOnTheLastRecord) {
  Session s;
  WriteArchive(s, WideSamples(3), 2);
  EXPECT_FALSE(s.Run("", OpenAndEdit));
  std::string doubleRule;
  for (int i = 0; i < 79; ++i) doubleRule += "═";
  for (int row : {1, 3, 23, 25}) {
    EXPECT_EQ(s.Row(row), doubleRule + " ") << row;
    EXPECT_EQ(s.Fg(row, 1) * 10 + s.Bg(row, 1), 20) << row;
  }
  EXPECT_EQ(s.Row(2), "Record:  ....3/...40        Campo:  .1/.6        Agg./Pres.:  ....2/....3       ");
  for (int column : {1, 29, 50}) EXPECT_EQ(s.Fg(2, column) * 10 + s.Bg(2, column), 20) << column;
  for (int column : {10, 20, 37, 41, 63, 73}) EXPECT_EQ(s.Fg(2, column) * 10 + s.Bg(2, column), 7) << column;
  EXPECT_EQ(s.Bg(2, 21), 0);
  EXPECT_EQ(TrimmedRight(s.Row(4)), "Nome                 Codice   Valore Note");
  EXPECT_EQ(s.Bg(4, 1), 7);
  EXPECT_EQ(s.Bg(4, 21), 0) << "the blank after a name";
  EXPECT_EQ(s.Bg(4, 70), 0);
  EXPECT_EQ(s.Row(5).substr(0, 3), "─");
  EXPECT_EQ(s.Row(24), " Comandi:  Frecce, Pg, Home, End, Tab, F5, ALT+C, ALT+R, ALT+U, INS, ESC, ecc.  ");
  // Record 3 on the first list row, the rows below blank.
  EXPECT_EQ(TrimmedRight(s.Text(6, 2, 79)), "OME03               01/03      3.50 nota 03");
  EXPECT_EQ(s.Fg(6, 22) * 10 + s.Bg(6, 22), 60);
  EXPECT_EQ(EditedRow(s, 1), 1) << "field 1 being edited";
  EXPECT_EQ(s.Fg(6, 20) * 10 + s.Bg(6, 20), 7);
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(TrimmedRight(s.Row(row)), "") << row;
  EXPECT_EQ(s.io.tone.beeps, 0);
}

TEST(EditRecords, TypesIntoEachKindOfField) {
  const struct {
    std::string keys;
    int field;             // 1 to 6
    std::string expected;  // the field's text as WideRecord aligns it
    int beeps;
    int column;  // where the field stands on the screen
    int updatedCount = 0;
  } cases[] = {
      // Text: overwrite, insert, the characters 33 to 129 and the blank.
      {"ab", 1, "abME03", 0, 1},
      {"{Ins}ab", 1, "abNOME03", 0, 1},
      {"abcdefghijklmnopqrstuv", 1, "abcdefghijklmnopqrsv", 0, 1},
      {"ü! à{Ctrl+A}é", 1, "\x81! E03", 3, 1},  // ü is 129
      {"ab{Enter}c", 1, "cbME03", 0, 1},
      {"{Ctrl+Right}{Ctrl+Right}{Backspace}", 1, "NME03", 0, 1},
      {"{Backspace}", 1, "NOME03", 0, 1},
      {"{Ctrl+Right}{Del}{Del}", 1, "NE03", 0, 1},
      {"{Alt+C}", 1, "", 0, 1},
      {"xyz{Alt+C}{Alt+R}", 1, "NOME03", 0, 1},
      {"{F1}{F10}", 1, "NOME03", 2, 1},
      // Ctrl+Left before the first place: the previous field's last place;
      // Ctrl+Right past the last field's last place stays there.
      {"{Right}{Ctrl+Left}z", 1, "NOME03             z", 0, 1},
      {"{End}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}"
       "{Ctrl+Right}{Ctrl+Right}7",
       6, "37", 0, 64},
      // DigitText: digits, "/", "-", "." and the blank.
      {"{Right}12-3.4/ a", 2, "12-3.4/", 1, 22},
      {"{Right}{Ins}9", 2, "901/03", 0, 22},
      // Number: the first place blanks the field; reformatted when left.
      {"{Right}{Right}12.5", 3, "12.50", 0, 31},
      {"{Right}{Right}7", 3, "7.00", 0, 31},
      {"{Right}{Right}-2.9946", 3, "-3.00", 0, 31},
      {"{Right}{Right}{Ctrl+Right}{Ctrl+Right}9", 3, "9.50", 0, 31},
      {"{Right}{Right}1a/", 3, "1.00", 2, 31},
      {"{Right}{Right}{Alt+C}", 3, "", 0, 31},
      {"{End}5*", 6, "5", 1, 64},
      // A key field of a record up to updatedCount takes nothing and beeps;
      // its other fields stay open.
      {"x {Backspace}{Del}{Alt+C}{Ins}y", 1, "NOME03", 5, 1, 3},
      {"{Right}9", 2, "91/03", 0, 22, 3},
  };
  for (const auto& c : cases) {
    Session s;
    WriteArchive(s, WideSamples(3), c.updatedCount);
    EXPECT_TRUE(s.Run(c.keys + "{Esc}", OpenAndEdit)) << c.keys;
    std::vector<std::string> fields = WideSampleFields(3);
    fields[c.field - 1] = c.expected;
    const std::string expected = WideRecord(fields);
    EXPECT_EQ(OnDisk(s, 3), expected) << c.keys;
    EXPECT_EQ(s.io.tone.beeps, c.beeps) << c.keys;
    const int width = kWideWidths[c.field - 1];
    const int place = [&] {
      int at = 0;
      for (int f = 0; f < c.field - 1; ++f) at += kWideWidths[f];
      return at;
    }();
    EXPECT_EQ(s.Text(6, c.column, width), cp437::ToUtf8(expected.substr(place, width))) << c.keys;
    EXPECT_EQ(s.Fg(6, c.column) * 10 + s.Bg(6, c.column), 60) << c.keys;
  }
}

// The status of row 2 read back: record, field, first list row's record.
struct Place {
  int record;
  int field;
  int row;     // list row of the record being edited
  int column;  // screen column of the field being edited
  int topRecord;
};

Place PlaceOnScreen(const Session& s) {
  const std::string status = s.Row(2);
  Place place{std::stoi(status.substr(9, 5).substr(status.substr(9, 5).find_first_not_of('.'))),
              std::stoi(status.substr(36, 2).substr(status.substr(36, 2).find_first_not_of('.'))), 0, 0, 0};
  for (int column = 1; column <= 80 && place.row == 0; ++column) {
    if ((place.row = EditedRow(s, column)) != 0) place.column = column;
  }
  const std::string top = s.Text(6, 1, 80);
  const auto at = top.find("OME");
  place.topRecord = at == std::string::npos ? 0 : std::stoi(top.substr(at + 3, 2));
  return place;
}

TEST(EditRecords, MovesOverRecordsAndFields) {
  const struct {
    std::string keys;
    Place place;
  } cases[] = {
      {"", {30, 1, 1, 1, 30}},
      {"{Up}", {29, 1, 1, 1, 29}},
      {"{Up}{Down}", {30, 1, 2, 1, 29}},
      {"{Ctrl+Home}", {1, 1, 1, 1, 1}},
      {"{Ctrl+Home}{Up}", {1, 1, 1, 1, 1}},
      {"{Ctrl+Home}{Down}{Down}", {3, 1, 3, 1, 1}},
      {"{Ctrl+End}", {30, 1, 17, 1, 14}},
      {"{Ctrl+End}{Ctrl+PgUp}", {14, 1, 1, 1, 14}},
      {"{Ctrl+End}{Ctrl+PgUp}{Up}", {13, 1, 1, 1, 13}},
      {"{Ctrl+Home}{Ctrl+PgDn}", {17, 1, 17, 1, 1}},
      {"{Up}{Up}{Ctrl+PgDn}", {30, 1, 3, 1, 28}},  // the last record shown on a short page
      {"{Ctrl+Home}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
       "{Down}",
       {18, 1, 17, 1, 2}},
      {"{Ctrl+Home}{PgDn}", {18, 1, 1, 1, 18}},
      {"{Ctrl+Home}{Down}{PgDn}{PgDn}", {19, 1, 2, 1, 18}},
      {"{Ctrl+Home}{Down}{PgDn}{PgUp}", {2, 1, 2, 1, 1}},
      {"{Ctrl+Home}{Down}{Down}{PgUp}", {3, 1, 3, 1, 1}},
      // PgUp near the top keeps the record on its row when the page can start at 1.
      {"{Up}{Up}{Up}{Up}{PgUp}", {9, 1, 1, 1, 9}},
      {"{Ctrl+End}{Up}{PgUp}", {12, 1, 12, 1, 1}},
      {"{Ctrl+End}{Ctrl+PgUp}{PgUp}", {14, 1, 1, 1, 14}},
      // Fields: Right stays inside the window, End and Tab page to the last ones.
      {"{Right}{Right}", {30, 3, 1, 31, 30}},
      {"{Right}{Right}{Right}{Right}{Right}", {30, 4, 1, 38, 30}},
      {"{Right}{Left}{Left}", {30, 1, 1, 1, 30}},
      {"{End}", {30, 6, 1, 64, 0}},
      {"{End}{Left}", {30, 5, 1, 48, 0}},
      {"{End}{Left}{Left}{Left}{Left}{Left}", {30, 1, 1, 1, 30}},
      {"{End}{Home}", {30, 1, 1, 1, 30}},
      {"{Tab}", {30, 5, 1, 1, 0}},
      {"{Tab}{Tab}", {30, 5, 1, 1, 0}},
      {"{Tab}{BTab}", {30, 1, 1, 1, 30}},
      {"{Right}{Right}{BTab}", {30, 1, 1, 1, 30}},
      {"{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}"
       "{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}"
       "{Ctrl+Right}{Ctrl+Right}",
       {30, 2, 1, 22, 30}},
      {"{Right}{Ctrl+Left}", {30, 1, 1, 1, 30}},
      {"{End}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}"
       "{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}",
       {30, 6, 1, 64, 0}},
      {"{Tab}{Up}", {29, 5, 1, 1, 0}},
      {"{Tab}{Ctrl+End}", {30, 1, 17, 1, 14}},
  };
  for (const auto& c : cases) {
    Session s;
    WriteArchive(s, WideSamples(30));
    EXPECT_FALSE(s.Run(c.keys, OpenAndEdit)) << c.keys;
    const Place place = PlaceOnScreen(s);
    EXPECT_EQ(place.record, c.place.record) << c.keys;
    EXPECT_EQ(place.field, c.place.field) << c.keys;
    EXPECT_EQ(place.row, c.place.row) << c.keys << "\n" << s.Dump();
    EXPECT_EQ(place.column, c.place.column) << c.keys;
    EXPECT_EQ(place.topRecord, c.place.topRecord) << c.keys;
    EXPECT_EQ(s.io.tone.beeps, 0) << c.keys;
  }
}

TEST(EditRecords, WritesTheRecordOnEveryCommandButEnter) {
  Session s;
  WriteArchive(s, WideSamples(3));
  const std::string before = s.ReadFile("PROVA.QPK");
  EXPECT_FALSE(s.Run("ab{Enter}", OpenAndEdit));
  EXPECT_EQ(s.ReadFile("PROVA.QPK"), before) << "Enter writes nothing";

  // A record without its CR LF gets it with the first write, changed or not.
  Session t;
  std::vector<std::string> records = WideSamples(3);
  records[1] = std::string(kWideLength, ' ');
  WriteArchive(t, records);
  EXPECT_FALSE(t.Run("{Up}{Up}", OpenAndEdit));
  std::string expected = t.ReadFile("PROVA.QPK");
  EXPECT_EQ(OnDisk(t, 2), std::string(kWideLength - 2, ' ') + "\r\n");
  EXPECT_EQ(OnDisk(t, 3), WideSample(3));
  EXPECT_EQ(t.ReadFile("PROVA.QPK").size(), std::size_t(kWideLength * (kWideBase + 3)));
  // Every field is left as its last format: entry settings of the last Number field.
  Session u;
  WriteArchive(u, WideSamples(3));
  EXPECT_TRUE(u.Run("{Right}{Right}4{Esc}", OpenAndEdit));
  EXPECT_EQ(u.program.entry.entryWidth, 6);
  EXPECT_EQ(u.program.entry.entryDecimals, 2);
}

TEST(EditRecords, DownOnTheLastRecordAddsOneWhenItHoldsAnything) {
  Session s;
  WriteArchive(s, WideSamples(3));
  EXPECT_FALSE(s.Run("{Down}", OpenAndEdit));
  EXPECT_EQ(CountRecord(s), LeftCount(4));
  EXPECT_EQ(OnDisk(s, 4), std::string(kWideLength, ' ')) << "all blanks until first written";
  EXPECT_EQ(PlaceOnScreen(s).record, 4);
  EXPECT_EQ(PlaceOnScreen(s).row, 2);
  EXPECT_EQ(TrimmedRight(s.Row(2)).substr(49), "Agg./Pres.:  ....0/....4");

  // Typed into, then Down again: a fifth; Esc keeps the fourth and drops the fifth.
  Session t;
  WriteArchive(t, WideSamples(3));
  EXPECT_TRUE(t.Run("{Down}PERA{Down}{Down}{Esc}", OpenAndEdit));
  EXPECT_EQ(OnDisk(t, 4), WideRecord({"PERA"}));
  EXPECT_EQ(CountRecord(t), LeftCount(4));
  EXPECT_EQ(t.program.archive.recordCount, 4);

  // A blank last record, or a full archive, adds nothing.
  for (int count : {3, kWideBase}) {
    Session u;
    std::vector<std::string> records = WideSamples(count);
    if (count == 3) records[2] = WideRecord({});
    WriteArchive(u, records);
    EXPECT_FALSE(u.Run("{Down}{Down}", OpenAndEdit)) << count;
    EXPECT_EQ(u.program.archive.recordCount, count);
    EXPECT_EQ(CountRecord(u), WideControlRecord(count)) << "the count untouched";
    EXPECT_EQ(OnDisk(u, kWideBase + 1), WideControlRecord(0)) << "nothing written past the room";
    EXPECT_EQ(PlaceOnScreen(u).record, count);
  }
}

TEST(EditRecords, LeavingDropsTheBlankRecordsAtTheEnd) {
  for (const char* leave : {"{Esc}", "{Alt+U}"}) {
    Session s;
    std::vector<std::string> records = WideSamples(4);
    records.push_back(WideRecord({"CINQUE"}));
    records.push_back(WideRecord({"SEI"}));
    records.push_back(WideRecord({"SETTE"}));
    WriteArchive(s, records);
    // Records 7 and 6 cleared, record 5 holding one character at its end.
    EXPECT_TRUE(s.Run(std::string("{Alt+C}{Up}{Alt+C}{Up}{Alt+C}{End}{Ctrl+End}{End}{Up}{Up}") +
                          "{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}"
                          "{Ctrl+Right}{Ctrl+Right}5{Right}" + leave,
                      OpenAndEdit))
        << leave;
    EXPECT_EQ(s.program.archive.recordCount, 5) << leave;
    EXPECT_EQ(CountRecord(s), LeftCount(5)) << leave;
    EXPECT_EQ(OnDisk(s, 5), WideRecord({"", "", "", "", "", "5"})) << leave;
    EXPECT_EQ(OnDisk(s, 6), WideRecord({})) << leave;
  }
  Session t;
  std::vector<std::string> records = WideSamples(5);
  records[3] = WideRecord({});
  records[4] = std::string(kWideLength, ' ');
  WriteArchive(t, records);
  EXPECT_TRUE(t.Run("{Esc}", OpenAndEdit));
  EXPECT_EQ(CountRecord(t), LeftCount(3));
}

TEST(EditRecords, AnEmptyArchiveGetsRecordOneWhichLeavingDropsAgain) {
  Session s;
  WriteArchive(s, {});
  EXPECT_FALSE(s.Run("", OpenAndEdit));
  EXPECT_EQ(CountRecord(s), LeftCount(1));
  EXPECT_EQ(OnDisk(s, 1), std::string(kWideLength, ' '));
  EXPECT_EQ(s.Text(2, 10, 11), "....1/...40");

  Session t;
  WriteArchive(t, {});
  EXPECT_TRUE(t.Run("{Esc}", OpenAndEdit));
  EXPECT_EQ(CountRecord(t), LeftCount(0));
  EXPECT_EQ(t.program.archive.recordCount, 0);

  Session u;
  WriteArchive(u, {});
  EXPECT_TRUE(u.Run("MELA{Down}{Esc}", OpenAndEdit));
  EXPECT_EQ(OnDisk(u, 1), WideRecord({"MELA"}));
  EXPECT_EQ(CountRecord(u), LeftCount(1));
}

TEST(EditRecords, ACountOfZeroOverRecordsOpensOnRecordOneAsItIs) {
  // Three records on file, the count 0: none of them is written over, and
  // the count names record 1 once it is written.
  const struct {
    std::string keys;
    std::string count;
  } cases[] = {{"", WideControlRecord(0)}, {"{Esc}", LeftCount(1)}, {"{Right}{Esc}", LeftCount(1)}};
  for (const auto& c : cases) {
    Session s;
    const std::vector<std::string> records = WideSamples(3);
    WriteArchive(s, records, 0, 0);
    s.Run(c.keys, OpenAndEdit);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(OnDisk(s, n), records[n - 1]) << c.keys << ", record " << n;
    EXPECT_EQ(CountRecord(s), c.count) << c.keys;
    EXPECT_EQ(TrimmedRight(s.Text(6, 2, 79)), "OME01               01/01      1.50 nota 01") << c.keys;
  }
}

TEST(EditRecords, HoldsACountBeyondTheRoomToTheRoom) {
  // A count past baseRecord would have the editor write over the control records.
  Session s;
  WriteArchive(s, WideSamples(3), 0, 99);
  EXPECT_FALSE(s.Run("x{Down}", OpenAndEdit));
  EXPECT_EQ(CountRecord(s), LeftCount(kWideBase));
  EXPECT_EQ(OnDisk(s, kWideBase + 1), WideControlRecord(0));
  EXPECT_EQ(OnDisk(s, kWideBase + 3), WideControlRecord(0));
  EXPECT_EQ(OnDisk(s, kWideBase), WideRecord({"x"}));
  EXPECT_EQ(s.Text(2, 10, 11), "...40/...40");
}

TEST(EditRecords, GoesToTheRecordNumberAskedWithF5) {
  const struct {
    std::string keys;
    int record;
    int row;
  } cases[] = {
      {"{F5}5{Enter}", 5, 1},
      {"{F5}{Ins}12{Enter}", 12, 1},  // in insert mode too the first digit clears the number
      {"{F5}0{Enter}{F5}{Esc}", 30, 1},
      {"{F5}31{Enter}{Esc}", 30, 1},
      {"{F5}{Up}{Esc}", 30, 1},
      {"{Up}{Up}{F5}{Esc}", 28, 1},
      {"{F5}{Alt+C}{Esc}{Esc}", 30, 1},  // a blank number is 0: asked again
  };
  for (const auto& c : cases) {
    Session s;
    WriteArchive(s, WideSamples(30));
    const std::string before = s.ReadFile("PROVA.QPK");
    EXPECT_FALSE(s.Run(c.keys, OpenAndEdit)) << c.keys;
    const Place place = PlaceOnScreen(s);
    EXPECT_EQ(place.record, c.record) << c.keys << "\n" << s.Dump();
    EXPECT_EQ(place.row, c.row) << c.keys;
    EXPECT_EQ(place.topRecord, c.record) << c.keys;
    EXPECT_EQ(s.ReadFile("PROVA.QPK"), before) << "the prompt's text is no field of the record: " << c.keys;
    EXPECT_EQ(s.Text(2, 9, 1), " ") << c.keys;
    EXPECT_EQ(s.Bg(2, 9), 0) << c.keys;
  }
}

// A terminal whose beep and pauses call back into the test: to change the
// record file behind the editor's back, and to watch the screen over time.
class HookTone : public Tone {
 public:
  void Beep() override {
    if (onBeep) onBeep();
  }
  void Play(std::string_view) override {}
  std::function<void()> onBeep;
};

class WatchedClock : public TestClock {
 public:
  void Pause(double seconds) override {
    TestClock::Pause(seconds);
    if (onPause) onPause();
  }
  std::function<void()> onPause;
};

struct ProbeIo {
  TextScreen screen;
  WatchedClock clock;
  ScriptedKeyboard keyboard{clock};
  HookTone tone;
  TestPrinter printer;
  Platform platform{screen, keyboard, clock, printer, tone};
};

void RunProbed(ProbeIo& io, Program& program, const std::string& keys) {
  io.keyboard.Type(keys);
  try {
    OpenAndEdit(program);
  } catch (const KeysUsedUp&) {
  }
}

TEST(EditRecords, ScrollingReadsOnlyTheRecordsComingIntoView) {
  Session s;
  WriteArchive(s, WideSamples(30));
  ProbeIo io;
  Program program(io.platform, s.dir);
  // At the beep every record on disk gets a new name: a row shows it only
  // if its record was read after that.
  io.tone.onBeep = [&] {
    std::vector<std::string> records;
    for (int n = 1; n <= 30; ++n) {
      std::vector<std::string> fields = WideSampleFields(n);
      fields[0] = "NUOVO" + Two(n);
      records.push_back(WideRecord(fields));
    }
    WriteArchive(s, records);
  };
  RunProbed(io, program, "{Ctrl+Home}{F1}{Ctrl+End}{Tab}{BTab}{Ctrl+PgUp}{Up}");
  // A name without its first letter, where the cursor mark may stand.
  auto nameOnRow = [&](int row) { return TrimmedRight(io.screen.RowText(row + 5).substr(1, 6)); };
  EXPECT_EQ(nameOnRow(1), "UOVO13") << "record 13 came into view";
  EXPECT_EQ(nameOnRow(2), "UOVO14") << "record 14 was read by Ctrl+PgUp, and its field left shown";
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(nameOnRow(row), "OME" + Two(row + 12)) << "moved, not read: " << row;
  for (int row = 6; row <= 17; ++row) EXPECT_EQ(nameOnRow(row), "UOVO" + Two(row + 12)) << "read on Ctrl+End: " << row;
}

TEST(EditRecords, ListRowsShowTheTextsJustTypedAcrossFieldPages) {
  Session s;
  WriteArchive(s, WideSamples(3));
  EXPECT_FALSE(s.Run("{Right}{Right}{Right}NUOVA{Tab}", OpenAndEdit));
  EXPECT_EQ(TrimmedRight(s.Row(4)), "Extra           Fine");
  EXPECT_EQ(s.Text(6, 2, 7), "xtra 03");
  EXPECT_EQ(s.Text(6, 17, 10), "        30");
  EXPECT_EQ(TrimmedRight(s.Row(7)), "");
  EXPECT_EQ(s.Text(2, 37, 5), ".5/.6");

  Session t;
  WriteArchive(t, WideSamples(3));
  EXPECT_FALSE(t.Run("{Right}{Right}{Right}NUOVA{Tab}{BTab}", OpenAndEdit));
  EXPECT_EQ(t.Text(6, 38, 8), "NUOVA03 ");
  EXPECT_EQ(t.Fg(6, 38) * 10 + t.Bg(6, 38), 60);
}

TEST(EditRecords, TheCursorMarkBlinksInPhasesOfThreeTenths) {
  Session s;
  WriteArchive(s, WideSamples(3));
  ProbeIo io;
  Program program(io.platform, s.dir);
  const double start = io.clock.Seconds();
  std::vector<std::pair<double, std::string>> seen;
  io.clock.onPause = [&] { seen.emplace_back(io.clock.Seconds() - start, cp437::ToUtf8(io.screen.RowText(6).substr(0, 1))); };
  RunProbed(io, program, "{at 1}{Ins}");
  auto at = [&](double when) {
    for (const auto& [time, cell] : seen) {
      if (time >= when) return cell;
    }
    return std::string("none");
  };
  const struct {
    double when;
    const char* cell;
  } phases[] = {{0.15, "▓"}, {0.45, "N"}, {0.75, "▓"}, {0.95, "N"}, {1.15, "█"}, {1.45, "N"}, {1.75, "█"}};
  for (const auto& phase : phases) EXPECT_EQ(at(phase.when), phase.cell) << phase.when;
  EXPECT_EQ(io.screen.AttrAt(6, 1), 0x70);
}

TEST(EditRecords, AFailedWriteEndsWithTheDiskFullMessage) {
  // Every write to /dev/full fails as on a full disk; it reads as zeros, so
  // the archive looks empty and the editor writes record 1 at once.
  Session s;
  WriteArchive(s, {});
  std::filesystem::remove(s.dir / "PROVA.QPK");
  std::filesystem::create_symlink("/dev/full", s.dir / "PROVA.QPK");
  try {
    s.Run("", OpenAndEdit);
    ADD_FAILURE() << "the write did not fail";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), "Disco pieno: PROVA.QPK");
  }
}

}  // namespace
