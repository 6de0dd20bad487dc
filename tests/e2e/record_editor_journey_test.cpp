// The record editor in a real terminal under tmux's and xterm's terminal
// types: every special key reaches it, and the record file is as the
// editor leaves it, byte for byte, after editing, adding and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_driver.h"
#include "platform/text.h"
#include "support/food_archive.h"
#include "support/patience.h"
#include "support/wide_archive.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}};

// The record file with these records and this control record of the count.
std::string RecordFile(const std::vector<std::string>& records, const std::string& countRecord) {
  std::string file;
  for (const std::string& record : records) file += record;
  file += std::string((kWideBase - records.size()) * kWideLength, ' ');
  return file + WideControlRecord(0) + countRecord + WideControlRecord(0);
}

// The count as the editor writes it: left-aligned.
std::string EditorCount(int count) { return LeftAligned(" " + std::to_string(count), kWideLength); }

// Sends the keys and waits for the text; the step's keys name a failure.
TEST(RealTerminal, TheRecordEditorTakesEveryKeyAndKeepsTheFileExact) {
  for (const std::string term : {"tmux-256color", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TmuxDriver t(kFoods, {.term = term});
    ASSERT_TRUE(t.WaitForStart()) << t.Screen();
    // The archive is loaded when the credits end.
    WriteWideArchive(t.dir, WideSamples(30));
    t.Keys({"x"});
    ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
    t.Keys({"e", "Enter"});
    ASSERT_TRUE(t.WaitFor("Inserimento o modifica degli alimenti in archivio")) << t.Screen();
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("Record:  ...30/...40        Campo:  .1/.6        Agg./Pres.:  ....0/...30")) << t.Screen();
    EXPECT_EQ(Row(t.Screen(), 4), "Nome                 Codice   Valore Note");

    Step(t, {"C-Home"}, "Record:  ....1/");
    Step(t, {"C-End"}, "Record:  ...30/");
    Step(t, {"C-PPage"}, "Record:  ...14/");
    Step(t, {"C-NPage"}, "Record:  ...30/");
    Step(t, {"Up"}, "Record:  ...29/");
    Step(t, {"PPage"}, "Record:  ...12/");
    Step(t, {"NPage"}, "Record:  ...29/");
    Step(t, {"F5"}, "Record:     29");
    Step(t, {"5", "Enter"}, "Record:  ....5/");
    Step(t, {"End"}, "Campo:  .6/.6");
    EXPECT_TRUE(t.WaitFor("Codice   Valore Note                           Extra           Fine")) << t.Screen();
    Step(t, {"BTab"}, "Campo:  .1/.6");
    Step(t, {"Tab"}, "Campo:  .5/.6");
    Step(t, {"Home"}, "Campo:  .1/.6");
    Step(t, {"Down"}, "Record:  ....6/");
    EXPECT_EQ(FileText(t.dir / "PROVA.QPK"), RecordFile(WideSamples(30), WideControlRecord(30)))
        << "moving writes the records unchanged";

    // Overwrite, Del, Ins, Ctrl+arrows inside the field, then the next field.
    Step(t, {"X", "DC", "IC", "Y", "C-Right", "C-Left", "Right"}, "XYME06");
    std::vector<std::string> records = WideSamples(30);
    std::vector<std::string> sixth = WideSampleFields(6);
    sixth[0] = "XYME06";
    // Alt+C clears the code, Alt+R gives it back, Backspace takes the "/".
    Step(t, {"M-c"}, "Campo:  .2/.6");
    Step(t, {"M-r", "C-Right", "C-Right", "C-Right", "BSpace", "Left"}, "0106");
    sixth[1] = "0106";
    records[5] = WideRecord(sixth);
    EXPECT_EQ(FileText(t.dir / "PROVA.QPK"), RecordFile(records, WideControlRecord(30)));

    // Down on the last record after typing adds one (insert mode is still
    // on); leaving keeps it once typed into, and drops the blank one after it.
    Step(t, {"C-End", "Z", "Down"}, "Agg./Pres.:  ....0/...31");
    Step(t, {"W", "Down"}, "Agg./Pres.:  ....0/...32");
    t.Keys({term == "xterm-256color" ? "M-u" : "Escape"});
    ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
    std::vector<std::string> thirtieth = WideSampleFields(30);
    thirtieth[0] = "ZNOME30";
    records[29] = WideRecord(thirtieth);
    records.push_back(WideRecord({"W"}));
    // The dropped record stays in the file, blank, as leaving wrote it.
    records.push_back(WideRecord({}));
    EXPECT_EQ(FileText(t.dir / "PROVA.QPK"), RecordFile(records, EditorCount(31)));
  }
}

// Extended keys the editor has no use for beep, as on a PC, and a Shift
// arrow is the arrow; the bells are counted in what reaches the terminal.
TEST(RealTerminal, TheRecordEditorBeepsAtTheKeysItDoesNotUseAndTakesShiftArrows) {
  TmuxDriver t(kFoods, {});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  WriteWideArchive(t.dir, WideSamples(30));
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  t.Keys({"e", "Enter", "Enter"});
  ASSERT_TRUE(t.WaitFor("Record:  ...30/...40")) << t.Screen();
  const std::filesystem::path output = t.dir / "output.bytes";
  t.RecordOutput(output);
  const std::vector<std::string> unused = {"F11", "F12", "C-Up", "C-Down", "C-IC", "C-DC", "S-F1", "C-F1", "M-F1"};
  t.Keys(unused);
  Step(t, {"S-Up"}, "Record:  ...29/");
  Step(t, {"S-Up", "S-Down", "S-Down"}, "Record:  ...30/");
  const auto bells = [&output] { return std::ranges::count(FileText(output), '\a'); };
  Eventually([&] { return bells() >= std::ssize(unused); });
  EXPECT_EQ(bells(), std::ssize(unused));
  EXPECT_EQ(FileText(t.dir / "PROVA.QPK"), RecordFile(WideSamples(30), WideControlRecord(30)))
      << "the keys change no record";
}

}  // namespace
