// "Riseleziona" and "Aggiungi" on a small archive: each criterion's result
// file byte for byte, the refusals, the confirmation, and the additive append.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "selection/reselect.h"
#include "selection/selection_file.h"
#include "selection/workspace.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Field 1 the name (text, 17 characters), 8 the iron (number, two decimals).
const std::vector<Food> kFoods = {
    {.name = "Rossi", .iron = 10},       {.name = "PASTA", .iron = 49.5},
    {.name = "MELA", .iron = 100},       {.name = "*ABC", .iron = 20.01},
    {.name = "PANE ROSSO", .iron = 9.99},
};

// Runs the keys from the whole archive as the current selection; the
// operation must return.
void RunFromWholeArchive(Session& s, const std::string& keys, void (*operation)(Program&) = Reselect) {
  // The whole archive, records 1 to 5, is what each criterion starts from. If the keys run out
  // before the operation returns, the expectation fails and shows the keys and the screen.
  EXPECT_TRUE(RunWithFoods(s, kFoods, keys, [operation](Program& p) {
    SelectWholeArchive(p);
    operation(p);
  })) << keys << "\n" << s.Dump();
}

// The screen's rows without their trailing blanks, one line each.
std::string Lines(const Session& s) {
  std::string lines;
  // Rows are joined with line ends, so a search can also match text that runs over several rows,
  // empty ones included.
  for (int row = 1; row <= TextScreen::kRows; ++row) lines += TrimmedRight(s.Row(row)) + "\n";
  return lines;
}

bool Exists(const Session& s, const char* name) { return std::filesystem::exists(s.dir / name); }

TEST(Reselect, KeepsTheRecordsThatPassAndReplacesTheSelectionOnConfirmation) {
  struct Case {
    std::string keys;
    std::vector<int32_t> selected;
  };
  const Case cases[] = {
      {"1{Enter}U{Enter}ros{Enter}S", {1}},
      {"1{Enter}U{Enter}*oss{Enter}S", {1, 5}},
      {"1{Enter}U{Enter}*ab{Enter}S", {4}},
      {"1{Enter}U{Enter}oss{Enter}S", {}},
      {"1{Enter}U{Enter}   pa  {Enter}S", {2, 5}},  // the blanks at the ends dropped
      {"1{Enter}D{Enter}p{Enter}S", {1, 3, 4}},
      {"1{Enter}D{Enter}*oss{Enter}S", {2, 3, 4}},
      {"1{Enter}A{Enter}rosa{Enter}S", {1, 5}},
      {"1{Enter}S{Enter}p{Enter}S", {1}},  // left(V, 1) > "P": only R
      {"1{Enter}I{Enter}m{Enter}S", {4}},
      {"1{Enter}L{Enter}mela pasta{Enter}S", {2, 3, 5}},
      {"8{Enter}S{Enter}49.5{Enter}S", {3}},
      {"8{Enter}I{Enter}10{Enter}S", {5}},
      {"8{Enter}U{Enter}49.50{Enter}S", {2}},
      {"8{Enter}L{Enter}10 20.01{Enter}S", {1, 4}},
      {"0{Enter}S{Enter}3{Enter}S", {}},  // " 4" begins with a blank
      {"0{Enter}I{Enter}3{Enter}S", {1, 2, 3, 4, 5}},
      {"0{Enter}A{Enter}4{Enter}S", {4}},
      {"0{Enter}U{Enter}3{Enter}3{Enter}5{Enter}0{Enter}S", {3, 3, 5}},
      {"0{Enter}U{Enter}2{Enter}6{Enter}S", {2}},  // beyond the archive ends the entry
      {"1{Enter}C{Enter}2{Enter}Po{Enter}S", {1}},
      {"1{Enter}C{Enter}2{Enter}PO{Enter}S", {}},   // the stored character, not upper-cased
      {"1{Enter}C{Enter}2{Enter}xAA{Enter}S", {1, 3}},  // other keys ignored until P or A
      {"1.4{Enter}U{Enter}ros{Enter}S", {1}},      // the field number rounded
      {"1{Enter}U{Enter}{Enter}S", {1, 2, 3, 4, 5}},  // an empty condition is a condition: every text begins so
      {"1{Enter}D{Enter}{Enter}S", {}},
      {"1{Enter}U{Enter}{Esc}ros{Enter}S", {1}},  // Esc does nothing on an answer line
  };
  for (const Case& c : cases) {
    Session s;
    RunFromWholeArchive(s, c.keys);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText(c.selected)) << c.keys;
    EXPECT_EQ(s.program.workspace.selectionSize, static_cast<int32_t>(c.selected.size())) << c.keys;
    EXPECT_FALSE(Exists(s, "SEL#B.QPK")) << c.keys;
  }
}

TEST(Reselect, ShowsTheSelectionTheFieldsAndTheCount) {
  Session s;
  // Without keys the operation stops at its first question, so the result is false and the screen
  // can be read as first drawn.
  EXPECT_FALSE(RunWithFoods(s, kFoods, "", [](Program& p) {
    SelectWholeArchive(p);
    p.descriptor.fields[0].name = "Progressivo";
    Reselect(p);
  }));
  // The title is centred: (80 - 11) / 2 = 34.5, rounded to the even 34.
  EXPECT_EQ(s.Text(1, 34, 11), "Riseleziona");
  EXPECT_EQ(s.Fg(1, 34), 9);
  EXPECT_EQ(s.Row(2), Repeat("─", 80));
  EXPECT_EQ(s.Text(5, 22, 33), "La selezione in corso è di 5 dati");
  EXPECT_EQ(s.Fg(5, 22), 8);
  EXPECT_EQ(s.Text(8, 5, 53), "Per riselezionare sono utilizzabili i seguenti campi:");
  // Nine fields: 0 to 4 in the first column, 5 to 9 beside them from row 9.
  EXPECT_EQ(s.Text(9, 1, 37), "  0 -> Progressivo                   ");
  // The field's number and the arrow after it have different colours, hence the two columns
  // checked.
  EXPECT_EQ(s.Fg(9, 3), 1);
  EXPECT_EQ(s.Fg(9, 5), 0);
  EXPECT_EQ(TrimmedRight(s.Text(9, 40, 37)), "  5 -> Prot.");
  EXPECT_EQ(TrimmedRight(s.Text(13, 1, 37)), "  4 -> KCal.");
  EXPECT_EQ(TrimmedRight(s.Text(13, 40, 37)), "  9 -> Ca");
  // Ten entries in two columns fill rows 9 to 13, so the next row must be empty.
  EXPECT_EQ(TrimmedRight(s.Text(14, 1, 80)), "");
  EXPECT_EQ(s.Text(16, 5, 17), "Quale utilizzo ? ");

  Session t;
  // Record 3 is entered twice and 0 ends the entry. The keys then run out at the confirmation,
  // where the new result and the old selection exist side by side.
  EXPECT_FALSE(RunWithFoods(t, kFoods, "0{Enter}U{Enter}3{Enter}3{Enter}0{Enter}", [](Program& p) {
    SelectWholeArchive(p);
    Reselect(p);
  }));
  const std::string dump = Lines(t);
  // A repeated record counts each time, so record 3 alone gives 2.
  EXPECT_NE(dump.find(std::string(29, ' ') + "Selezionati n. 2 Dati\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(std::string(34, ' ') + "Confermi ?\n"), std::string::npos) << dump;
  EXPECT_EQ(t.ReadFile("SEL#B.QPK"), " 3 \r\n 3 \r\n") << "the pending result";
  EXPECT_EQ(t.ReadFile("SEL#A.QPK"), SelectionText({1, 2, 3, 4, 5})) << "untouched until confirmed";
}

TEST(Reselect, ATitleNamesTheFieldAndTheSelectionAndTheCharacterScreenAsksItsWay) {
  Session s;
  // The keys stop before the character is typed, so the question that repeats the position and the
  // chosen way is still on the screen.
  EXPECT_FALSE(RunWithFoods(s, kFoods, "1{Enter}C{Enter}3{Enter}A", [](Program& p) {
    SelectWholeArchive(p);
    Reselect(p);
  }));
  EXPECT_EQ(s.Text(2, 28, 23), "Selezione per carattere");
  EXPECT_EQ(TrimmedRight(s.Row(5)), "    Il campo che seleziona contiene 17 Caratteri:");
  EXPECT_NE(Lines(s).find("    Di quale carattere in posizione 3 vuoi la  ASSENZA ? "), std::string::npos) << s.Dump();
  EXPECT_NE(Lines(s).find("Presente o Assente ?  ASSENTE"), std::string::npos) << s.Dump();

  Session t;
  EXPECT_FALSE(RunWithFoods(t, kFoods, "1{Enter}", [](Program& p) {
    SelectWholeArchive(p);
    Reselect(p);
  }));
  // 49 characters: (80 - 49) / 2 = 15.5, to the even 16.
  EXPECT_EQ(TrimmedRight(t.Row(1)), std::string(15, ' ') + "Selezione su Alimento          partendo da 5 dati");
  EXPECT_EQ(t.Fg(1, 16), 9);
}

// A refusal goes back to the field question, where one more empty answer leaves; that is the extra
// {Enter} at the end of those keys. "Ritorno" and an Esc at the criterion leave without it.
TEST(Reselect, RefusalsStartTheScreenAgainAndEmptyAnswersReturnToTheMenu) {
  struct Case {
    std::string keys;
  };
  const Case cases[] = {
      {"{Enter}"},                                  // empty field number
      {"{Esc}"},                                    // Esc as an empty entry
      {"10{Enter}{Enter}"},                         // beyond fieldCount: the screen again
      {"-1{Enter}{Enter}"},
      {"0{Enter}D{Enter}{Enter}"},                  // "Diverso" on the record number
      {"0{Enter}C{Enter}{Enter}"},                  // "Carattere" on the record number
      {"1{Enter}R{Enter}"},                         // "Ritorno"
      {"1{Enter}{Esc}"},
      {"8{Enter}L{Enter}{Enter}"},                  // an empty limits line
      {"1{Enter}C{Enter}{Enter}{Enter}"},           // position 0
      {"1{Enter}C{Enter}18{Enter}{Enter}"},         // beyond the width
      {"1{Enter}C{Enter}2{Enter}P{Enter}{Enter}"},  // no character
      {"1{Enter}C{Enter}2{Enter}P{Esc}{Enter}"},
      {"1{Enter}U{Enter}ros{Enter}N{Enter}"},       // "N" at the confirmation
      {"1{Enter}U{Enter}ros{Enter}{Esc}{Enter}"},   // Esc counts as "N"
  };
  for (const Case& c : cases) {
    Session s;
    RunFromWholeArchive(s, c.keys);
    // Whichever way the screen is left, both the file and the size must still describe the whole
    // archive.
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText({1, 2, 3, 4, 5})) << c.keys;
    EXPECT_EQ(s.program.workspace.selectionSize, 5) << c.keys;
  }
}

// Unlike the refusals above, these repeat the same question and keep the field and the criterion.
// In the list of record numbers an empty line is passed over and only 0 ends the entry, so 4 is
// still taken.
TEST(Reselect, RefusedLinesAreAnsweredAndAskedAgain) {
  struct Case {
    std::string keys;
    std::vector<int32_t> selected;
  };
  const Case cases[] = {
      {"1{Enter}U{Enter}a,b{Enter}ros{Enter}S", {1}},            // a comma
      {"8{Enter}L{Enter}10{Enter}10 20.01{Enter}S", {1, 4}},     // limits without a blank
      {"0{Enter}U{Enter}tre{Enter}{Enter}4{Enter}0{Enter}S", {4}},  // not a number, nothing
  };
  for (const Case& c : cases) {
    Session s;
    RunFromWholeArchive(s, c.keys);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText(c.selected)) << c.keys;
  }
  Session s;
  EXPECT_FALSE(RunWithFoods(s, kFoods, "1{Enter}U{Enter}a,b{Enter}", [](Program& p) {
    SelectWholeArchive(p);
    Reselect(p);
  }));
  const std::string dump = Lines(s);
  // The refused answer, an empty row and the message stand in consecutive rows, which the joined
  // text can match in one search.
  const auto refused = dump.find("  La condizione che seleziona è ... : ? a,b\n\nRicominciare da capo\n");
  ASSERT_NE(refused, std::string::npos) << dump;
  // Searching from beyond the first match's start finds the second asking, which has nothing typed
  // after it yet.
  EXPECT_NE(dump.find("  La condizione che seleziona è ... : ?\n", refused + 10), std::string::npos) << dump;
}

TEST(AddToSelection, AppendsTheRecordsThatPassToThePreviousSelection) {
  Session s;
  // The criterion runs over the whole archive, not over records 2 and 4: "p" finds 2 and 5. They
  // are appended as found, so record 2 is in the result twice and the size becomes 4.
  EXPECT_TRUE(RunWithFoods(s, kFoods, "1{Enter}U{Enter}p{Enter}S", [](Program& p) {
    WriteSelection(p, kCurrentSelection, {2, 4});
    p.workspace.selectionSize = 2;
    AddToSelection(p);
  })) << s.Dump();
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 2 \r\n 4 \r\n 2 \r\n 5 \r\n");
  EXPECT_EQ(s.program.workspace.selectionSize, 4);
  EXPECT_FALSE(Exists(s, "SEL#B.QPK"));
  EXPECT_FALSE(Exists(s, "SEL#C.QPK"));
}

TEST(AddToSelection, LeftBeforeTheConfirmationKeepsTheWholeArchiveAndThePreviousSelection) {
  Session s;
  // The "N" goes back to the field question and the empty answer leaves from there.
  EXPECT_TRUE(RunWithFoods(s, kFoods, "1{Enter}U{Enter}p{Enter}N{Enter}", [](Program& p) {
    WriteSelection(p, kCurrentSelection, {2, 4});
    p.workspace.selectionSize = 2;
    AddToSelection(p);
  })) << s.Dump();
  EXPECT_EQ(s.Text(1, 30, 20), "Riselezione Additiva") << "still additive after N";
  // The whole archive was made current before the questions and stays so, while the previous
  // selection remains in SEL#C.QPK, the file that a confirmed addition removes.
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText({1, 2, 3, 4, 5}));
  EXPECT_EQ(s.program.workspace.selectionSize, 5);
  EXPECT_EQ(s.ReadFile("SEL#C.QPK"), " 2 \r\n 4 \r\n");
}

}  // namespace
