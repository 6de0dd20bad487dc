// "Inserimento": the value fitted to each kind of field over the selected
// records, the questions, the refusals; and the access word, which opens the
// maintenance of the counters, set only after "N".
#include <gtest/gtest.h>

#include "selection/bulk_archive.h"
#include "selection/fill.h"
#include "selection/selection_file.h"
#include "selection/workspace.h"
#include "support/session.h"

namespace {

// These rows leave out the end, so their records close with CR LF. A record the pass writes back
// closes with two blanks, so comparing bytes also tells a rewritten record from an untouched one.
const std::vector<BulkRow> kRows = {
    {"PANE", "   10.00", "     1", "     0", "", "12/03"},
    {"MELA", "   -3.50", "     1", "     4", "", ""},
    {"RISO", "    1.50", "     1", "     2", "", "00001"},
};
// Record 2 is left out on purpose: its bytes must come through each pass unchanged.
const std::vector<int32_t> kSelection = {3, 1, 7};  // 7 is beyond recordCount

std::string RecordsOf(const std::vector<BulkRow>& rows) {
  std::string records;
  for (const BulkRow& row : rows) records += BulkRecord(row);
  return records;
}

// Skips the 10 data records of 47 bytes, 470 in all, and returns the control records behind them,
// which hold the counters.
std::string ControlRecords(const Session& s) {
  return s.ReadFile("CONTI.QPK").substr(kBulkBaseRecord * kBulkRecordLength);
}

// Pass false for returns when the keys stop at a question: the operation is then still waiting,
// and the screen can be checked as it stands there.
void RunFill(Session& s, const std::string& keys, bool returns = true) {
  WriteBulkArchive(s, kRows, 3);
  s.WriteFile("SEL#A.QPK", SelectionText(kSelection));
  EXPECT_EQ(s.Run(keys,
                  [](Program& p) {
                    OpenBulkArchive(p);
                    FillSelection(p);
                  }),
            returns)
      << keys << "\n" << s.Dump();
}

// The keys of a case are S to start, the value and Enter, one S or N for each of the six fields in
// order, then S to confirm. Alignment also decides which end of a long value is lost: ABCDEFGHIJ
// leaves ABCDEF in the 6-character Nome but CDEFGHIJ in the 8-character Importo. Blanks around a
// number are dropped before it is aligned.
TEST(FillSelection, WritesTheValueRightAlignedInNumberFieldsAndLeftAlignedInTheOthers) {
  struct Case {
    std::string keys;
    BulkRow first, third;  // records 1 and 3 after the pass; record 2 is not selected
  };
  const Case cases[] = {
      {"S12{Enter}SNSNNSS", {"12", "   10.00", "    12", "     0", "", "12", "  "},
       {"12", "    1.50", "    12", "     2", "", "12", "  "}},
      {"S   7  {Enter}NSNNSNS", {"PANE", "       7", "     1", "     0", "             7", "12/03", "  "},
       {"RISO", "       7", "     1", "     2", "             7", "00001", "  "}},
      {"SABCDEFGHIJ{Enter}SSNNNNS", {"ABCDEF", "CDEFGHIJ", "     1", "     0", "", "12/03", "  "},
       {"ABCDEF", "CDEFGHIJ", "     1", "     2", "", "00001", "  "}},
      // not a number, written as typed
      {"Sx{Enter}NNSNNNS", {"PANE", "   10.00", "     x", "     0", "", "12/03", "  "},
       {"RISO", "    1.50", "     x", "     2", "", "00001", "  "}},
      // an empty value blanks the fields
      {"S{Enter}NSNNNSS", {"PANE", "", "     1", "     0", "", "", "  "}, {"RISO", "", "     1", "     2", "", "", "  "}},
      // a line with a comma is asked again
      {"S1,5{Enter}5{Enter}NNNSNNS", {"PANE", "   10.00", "     1", "     5", "", "12/03", "  "},
       {"RISO", "    1.50", "     1", "     5", "", "00001", "  "}},
      // no field chosen: each record written back unchanged but for its end
      {"S9{Enter}NNNNNNS", {"PANE", "   10.00", "     1", "     0", "", "12/03", "  "},
       {"RISO", "    1.50", "     1", "     2", "", "00001", "  "}},
  };
  for (const Case& c : cases) {
    Session s;
    RunFill(s, c.keys);
    // Record 2 is expected exactly as first written, CR LF included.
    EXPECT_EQ(BulkRecords(s, 3), RecordsOf({c.first, kRows[1], c.third})) << c.keys;
  }
}

TEST(FillSelection, TheFirstNOrARefusedConfirmationChangesNothing) {
  // The three ways out are N or Esc at the first question, and N at the confirmation after all six
  // fields were accepted.
  for (const std::string keys : {"N", "{Esc}", "S12{Enter}SSSSSSN"}) {
    Session s;
    RunFill(s, keys);
    EXPECT_EQ(BulkRecords(s, 3), RecordsOf(kRows)) << keys;
  }
}

TEST(FillSelection, AsksForEachFieldWithKeyFieldsInRed) {
  Session s;
  RunFill(s, "S12{Enter}", false);
  EXPECT_EQ(s.Text(1, 29, 22), "Inserimento Automatico");
  EXPECT_EQ(s.Text(3, 5, 60), "Eseguo inserimento automatico nei campi del selezionato ? Si");
  EXPECT_EQ(s.Text(5, 1, 29), "    Riempio i campi con: ? 12");
  EXPECT_EQ(s.Text(8, 5, 4), "Nome");
  EXPECT_EQ(s.Fg(8, 5), 4);
  EXPECT_EQ(s.Text(8, 45, 24), "Campo chiave: riempio ? ") << s.Dump();
  EXPECT_EQ(s.Fg(8, 45), 0);
  // The N passes over the key field, so the next question, on row 9, is for an ordinary field: its
  // name is in colour 1 and the wording is shorter.
  Session t;
  RunFill(t, "S12{Enter}N", false);
  EXPECT_EQ(t.Text(9, 5, 7), "Importo");
  EXPECT_EQ(t.Fg(9, 5), 1);
  EXPECT_EQ(t.Text(9, 45, 10), "Riempio ? ") << t.Dump();
}

// The word is typed where the fill value is asked. Case is ignored on both sides, as the
// mixed-case setting shows, and the final N declines the warning.
TEST(MaintainCounters, TheAccessWordInAnyCaseAndWithBlanksOpensIt) {
  struct Case {
    std::string accessWord, typed;
  };
  const Case cases[] = {{"KWEPT", "KWEPT"}, {"KWEPT", "kwept"}, {"KWEPT", "   kWePt  "}, {"Segreto", "SEGRETO"}};
  for (const Case& c : cases) {
    Session s;
    s.program.settings.accessWord = c.accessWord;
    RunFill(s, "S" + c.typed + "{Enter}N");
    EXPECT_EQ(s.Text(4, 18, 46), "Opzione riservata e pericolosa per gli archivi") << c.typed << "\n" << s.Dump();
    EXPECT_EQ(s.Text(6, 28, 29), "ATTENTO: vuoi continuare ? No");
    // The word must not end up in the fields as a value.
    EXPECT_EQ(BulkRecords(s, 3), RecordsOf(kRows)) << c.typed;
  }
  // Any other text fills the fields.
  Session s;
  // One letter more than the word makes it an ordinary value, and its six characters exactly fill
  // Nome in record 1.
  RunFill(s, "SKWEPTX{Enter}SNNNNNS");
  EXPECT_EQ(s.ReadFile("CONTI.QPK").substr(0, 6), "KWEPTX");
}

TEST(MaintainCounters, ShowsTheCountersInPrintZonesAndSetsThemOnlyAfterN) {
  Session s;
  // S accepts the warning and N answers "Confermi ?", which opens the three count questions. They
  // take 9, then 5 once "abc" is refused, then -3: the last counter may be negative.
  RunFill(s, "Skwept{Enter}SN9{Enter}abc{Enter}5{Enter}-3{Enter}");
  EXPECT_EQ(s.Text(9, 1, 28), " Records Memorizzati:  3    ") << s.Dump();
  EXPECT_EQ(s.Text(9, 29, 28), "Aggiornati.QPK:  7          ");
  EXPECT_EQ(s.Text(9, 57, 19), "Aggiornati.XXX:  3 ");
  EXPECT_EQ(s.Text(11, 30, 13), "Confermi ? No");
  EXPECT_EQ(s.Text(14, 1, 23), " Memorizzati     n. ? 9");
  EXPECT_EQ(s.Text(15, 1, 23), " Aggiornati.QPK  n. ? a") << "a line that is not a number is asked again";
  EXPECT_EQ(s.program.archive.recordCount, 9);
  EXPECT_EQ(s.program.archive.updatedCount, 5);
  EXPECT_EQ(s.program.archive.otherUpdatedCount, -3);
  // Each control record is 47 bytes: the updated count and the record count stand at the right end
  // of the first two, the other updated count at the left of the third.
  EXPECT_EQ(ControlRecords(s), std::string(45, ' ') + " 5" + std::string(45, ' ') + " 9" + "-3" + std::string(45, ' '));
  EXPECT_EQ(BulkRecords(s, 3), RecordsOf(kRows)) << "data records untouched";

  // The counters stay as they were after N at the warning, and after S or Esc at "Confermi ?".
  for (const std::string keys : {"Skwept{Enter}N", "Skwept{Enter}SS", "Skwept{Enter}S{Esc}"}) {
    Session t;
    RunFill(t, keys);
    EXPECT_EQ(t.program.archive.recordCount, 3) << keys;
    EXPECT_EQ(t.program.archive.updatedCount, 7) << keys;
    EXPECT_EQ(t.program.archive.otherUpdatedCount, 3) << keys;
    EXPECT_EQ(ControlRecords(t), std::string(45, ' ') + " 7" + std::string(45, ' ') + " 3" + " 3" + std::string(45, ' '))
        << keys;
  }
}

// A count outside 0 to baseRecord would let the editor and the bulk
// operations write records over the counters: it is asked again.
TEST(MaintainCounters, ACountTheArchiveCannotHoldIsAskedAgain) {
  Session s;
  // The first question refuses 11 and -1 but takes 10, the limit itself; the second refuses 2000
  // and takes 4; the third takes 0.
  RunFill(s, "Skwept{Enter}SN11{Enter}-1{Enter}10{Enter}2000{Enter}4{Enter}0{Enter}");
  const std::string screen = s.Dump();
  int refusals = 0;
  // Each refusal leaves its message on the screen, so counting the message counts the refusals.
  for (std::size_t at = screen.find("Ricominciare da capo"); at != std::string::npos;
       at = screen.find("Ricominciare da capo", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 3) << "11, -1 and 2000 refused\n" << screen;
  EXPECT_EQ(s.program.archive.recordCount, kBulkBaseRecord);
  EXPECT_EQ(s.program.archive.updatedCount, 4);
  EXPECT_EQ(ControlRecords(s), std::string(45, ' ') + " 4" + std::string(44, ' ') + " 10" + " 0" + std::string(45, ' '));
}

}  // namespace

TEST(FillSelection, ACountPastTheRoomIsHeldToItAndTheCountersStayIntact) {
  // The count says 15 records where there is room for 10: the whole archive
  // is the 10, and the pass writes neither the counters nor past them.
  for (const int count : {15, -5}) {
    // Here the selection comes from SelectWholeArchive, so its size depends on the count after it
    // was held to the range 0 to 10.
    Session s;
    WriteBulkArchive(s, kRows, count);
    EXPECT_TRUE(s.Run("SAA{Enter}SNNNNNS",
                      [](Program& p) {
                        OpenBulkArchive(p);
                        SelectWholeArchive(p);
                        FillSelection(p);
                      }))
        << s.Dump();
    const int held = count < 0 ? 0 : kBulkBaseRecord;
    EXPECT_EQ(s.program.archive.recordCount, held) << count;
    // A record written past the control records would make the file longer than 13 records, 611
    // bytes.
    EXPECT_EQ(s.ReadFile("CONTI.QPK").size(), (kBulkBaseRecord + 3u) * kBulkRecordLength) << count;
    // The corrected count is also in the file, at the left of its record: " 10" and 44 blanks, or
    // " 0" and 45.
    const std::string heldText = " " + std::to_string(held);
    EXPECT_EQ(ControlRecords(s), std::string(45, ' ') + " 7" + heldText + std::string(47 - heldText.size(), ' ') +
                                     " 3" + std::string(45, ' '))
        << count;
    // With -5 the count is held to 0, so the whole archive is empty and record 1 keeps its name.
    EXPECT_EQ(BulkRecords(s, kBulkBaseRecord).substr(0, 6), count < 0 ? "PANE  " : "AA    ") << count;
  }
}
