// "Ordina" and "Unico" over names with equal keys, case differences and
// texts that agree in their first 15 characters: the resulting selection
// file byte for byte, the work files, and the refused field numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/text.h"
#include "selection/selection_file.h"
#include "selection/sort_selection.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Field 1 the name (17 characters), 2 the unit (3 characters).
const std::vector<Food> kFoods = {
    {.name = "ROSSI"},            {.name = "Bianchi", .unit = "pz."}, {.name = "ROSSI"},
    {.name = "rossi"},            {.name = "Bianchi"},                {.name = "verdi"},
    {.name = "PANE INTEGRALE B"}, {.name = "PANE INTEGRALE A"},
};

bool Exists(const Session& s, const char* name) { return std::filesystem::exists(s.dir / name); }

// Runs the operation with the selection as the current one; it must return.
void RunOn(Session& s, const std::vector<int32_t>& selection, const std::string& keys, void (*operation)(Program&)) {
  EXPECT_TRUE(RunWithFoods(s, kFoods, keys, [&selection, operation](Program& p) {
    p.descriptor.fields[0].name = "Progressivo";
    WriteSelection(p, kCurrentSelection, selection);
    p.workspace.selectionSize = static_cast<int32_t>(selection.size());
    operation(p);
  })) << keys << "\n" << s.Dump();
}

TEST(SortLine, QuotesTheFiveDigitNumberAndTheFirst15CharactersSoTheTextStartsAtColumn10) {
  EXPECT_EQ(SortLine(12, "Rossi            "), "\"00012\",\"Rossi          \"\r\n");
  EXPECT_EQ(SortLine(7, "pz."), "\"00007\",\"pz.\"\r\n");
  EXPECT_EQ(SortLine(31999, "A"), "\"31999\",\"A\"\r\n");
  EXPECT_EQ(SortLine(123456, "A"), "\"123456\",\"A\"\r\n") << "beyond five digits no digit is lost";
  EXPECT_EQ(SortLine(12, "Rossi").find('R'), 9u);
}

TEST(SortSelection, ComparesTheFieldsTextsWithoutRegardToCaseByTheirCodes) {
  // "[" and "_" lie between the upper and the lower case letters: after Z
  // and B once case is folded; a blank comes before every letter, and code
  // page 437's accented letters (è is 138) come after them all.
  const std::vector<Food> foods = {{.name = "rossi"}, {.name = "Bianchi"}, {.name = "ROSSI"}, {.name = "bianchi"},
                                   {.name = "Rossi"}, {.name = "Zeta"},    {.name = "[x]"},   {.name = "ab"},
                                   {.name = "a"},     {.name = "a b"},     {.name = "a_b"},   {.name = "\x8A"}};
  Session s;
  EXPECT_TRUE(RunWithFoods(s, foods, "1{Enter}", [](Program& p) {
    WriteSelection(p, kCurrentSelection, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    SortSelection(p);
  })) << s.Dump();
  EXPECT_EQ(s.ReadFile(kCurrentSelection), SelectionText({9, 10, 8, 11, 2, 4, 1, 3, 5, 6, 7, 12}));
}

TEST(ReadWorkFileNumbers, ReadsAFileInPiecesAsItsWholeTextReads) {
  // Lines across the pieces' edges, a line without a number, and a
  // character 26 far into the file that ends it.
  std::string text;
  std::vector<int32_t> numbers;
  for (int32_t n = 1; text.size() < 200000; ++n) {
    text += n % 1000 == 0 ? "no number\r\n" : SortLine(n, "Rossi");
    if (n % 1000 != 0) numbers.push_back(n);
  }
  const std::size_t end = text.find('\n', 150000) + 1;
  const std::string kept = text.substr(0, end);
  std::size_t emptyLines = 0;
  for (std::size_t at = kept.find("no number"); at != std::string::npos; at = kept.find("no number", at + 1)) ++emptyLines;
  numbers.resize(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n')) - emptyLines);
  text.insert(end, "\x1a\"00001\"\r\n");
  Session s;
  s.WriteFile(kSortOutput, text);
  EXPECT_EQ(ReadWorkFileNumbers(s.dir / kSortOutput), numbers);
  EXPECT_EQ(WorkFileNumbers(text), numbers);
  EXPECT_TRUE(ReadWorkFileNumbers(s.dir / "MANCA.QPK").empty());
}

TEST(SortSelection, OrdersTheSelectionByTheFieldAndLeavesNoWorkFile) {
  struct Case {
    std::vector<int32_t> selection;
    std::string keys;
    std::vector<int32_t> sorted;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6}, "1{Enter}", {2, 5, 1, 3, 4, 6}},
      {{6, 4, 3, 5, 1, 2}, "1{Enter}", {5, 2, 4, 3, 1, 6}},  // equal keys keep the selection's order
      {{7, 8, 7}, "1{Enter}", {7, 8, 7}},                    // equal in their first 15 characters
      {{8, 7}, "1{Enter}", {8, 7}},
      {{1, 2, 3}, "2{Enter}", {1, 3, 2}},  // "gr." before "pz."
      {{3, 1, 2}, "1.4{Enter}", {2, 3, 1}},
  };
  for (const Case& c : cases) {
    Session s;
    RunOn(s, c.selection, c.keys, SortSelection);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText(c.sorted)) << c.keys;
    EXPECT_EQ(s.program.workspace.selectionSize, static_cast<int32_t>(c.selection.size()));
    EXPECT_FALSE(Exists(s, kSortInput));
    EXPECT_FALSE(Exists(s, kSortOutput));
  }
}

// A selection longer than the sort holds at once (runs of 4096 lines,
// merged): the same order as a stable sort of the whole, equal keys in the
// selection's order across the runs.
TEST(SortSelection, ASelectionOfManyRunsIsMergedInOneStableOrder) {
  std::vector<int32_t> selection;
  for (int i = 0; i < 3 * 4096 + 7; ++i) selection.push_back(static_cast<int32_t>(i * 5 % 8 + 1));
  std::vector<int32_t> sorted = selection;
  const auto key = [](int32_t n) { return UpperCase(kFoods[static_cast<std::size_t>(n - 1)].name.substr(0, 15)); };
  std::stable_sort(sorted.begin(), sorted.end(), [&key](int32_t a, int32_t b) { return key(a) < key(b); });
  Session s;
  RunOn(s, selection, "1{Enter}", SortSelection);
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText(sorted));
  EXPECT_FALSE(Exists(s, kSortInput));
  EXPECT_FALSE(Exists(s, kSortOutput));
}

TEST(SortSelection, AFieldOutOfRangeOrField0ChangesNothing) {
  for (const std::string keys : {"{Enter}", "0{Enter}", "10{Enter}", "-1{Enter}", "{Esc}"}) {
    Session s;
    RunOn(s, {3, 1, 2}, keys, SortSelection);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText({3, 1, 2})) << keys;
    EXPECT_EQ(TrimmedRight(s.Row(1)), "                                 Ordinamento");
  }
}

TEST(SortSelection, ShowsTheFieldListAndWaitsInBlinkingRed) {
  Session s;
  RunOn(s, {1, 2}, "1{Enter}", SortSelection);
  EXPECT_EQ(TrimmedRight(s.Row(5)), "    I campi utilizzabili per l'ordinamento sono:");
  EXPECT_EQ(TrimmedRight(s.Text(6, 1, 39)), "  0 -> Progressivo");
  EXPECT_EQ(TrimmedRight(s.Text(6, 40, 40)), "  5 -> Prot.");
  EXPECT_EQ(TrimmedRight(s.Row(12)), "    Quale utilizzo ?   1");
  EXPECT_EQ(TrimmedRight(s.Row(15)), "                              A T T E N D E R E") << s.Dump();
  EXPECT_EQ(s.Fg(15, 31), 4);
  EXPECT_TRUE(s.Blink(15, 31));
}

TEST(MakeUnique, OnAFieldKeepsTheFirstOfEachWholeTextInTheSortedOrder) {
  struct Case {
    std::vector<int32_t> selection;
    std::string keys;
    std::vector<int32_t> unique;
  };
  const Case cases[] = {
      // Case differences sort together but are different texts.
      {{1, 2, 3, 4, 5, 6}, "1{Enter}", {2, 1, 4, 6}},
      {{4, 1, 3, 6, 5, 2}, "1{Enter}", {5, 4, 1, 6}},
      // Equal in their first 15 characters, so left in their order, and
      // each change of the whole text is kept.
      {{7, 8, 7}, "1{Enter}", {7, 8, 7}},
      {{7, 7, 8}, "1{Enter}", {7, 8}},
      {{2, 1, 5, 3}, "2{Enter}", {1, 2}},
  };
  for (const Case& c : cases) {
    Session s;
    RunOn(s, c.selection, c.keys, MakeUnique);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText(c.unique)) << c.keys;
    EXPECT_EQ(s.program.workspace.selectionSize, static_cast<int32_t>(c.unique.size()));
    for (const char* name : {kSortInput, kSortOutput, kPendingSelection}) EXPECT_FALSE(Exists(s, name)) << name;
  }
}

TEST(MakeUnique, OnField0KeepsEachNumberOnceInAscendingOrderAndLeavesTheSortInput) {
  for (const std::string keys : {"0{Enter}", "{Enter}", "{Esc}"}) {
    Session s;
    RunOn(s, {5, 2, 5, 9, 2}, keys, MakeUnique);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 2 \r\n 5 \r\n 9 \r\n") << keys;
    EXPECT_EQ(s.program.workspace.selectionSize, 3);
    EXPECT_EQ(s.ReadFile("SORTIN.QPK"), "\"00005\"\r\n\"00002\"\r\n\"00005\"\r\n\"00009\"\r\n\"00002\"\r\n");
    EXPECT_FALSE(Exists(s, kPendingSelection));
    EXPECT_FALSE(Exists(s, kSortOutput));
  }
}

TEST(MakeUnique, AFieldOutOfRangeOrAnEmptySelectionChangesNothing) {
  for (const std::string keys : {"10{Enter}", "-1{Enter}"}) {
    Session s;
    RunOn(s, {2, 2}, keys, MakeUnique);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), SelectionText({2, 2})) << keys;
    EXPECT_EQ(s.program.workspace.selectionSize, 2);
  }
  for (const std::string keys : {"0{Enter}", "1{Enter}"}) {
    Session s;
    RunOn(s, {}, keys, MakeUnique);
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), "") << keys;
    for (const char* name : {kSortInput, kSortOutput, kPendingSelection}) EXPECT_FALSE(Exists(s, name)) << name;
  }
}

}  // namespace
