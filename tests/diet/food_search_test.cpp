// What the intake screen offers when no name begins with what was typed: the
// foods of the everyday words in the data directory's word table, then the
// name in the singular or the plural; and the line that says nothing was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/word_table.h"
#include "diet/food_search.h"
#include "diet/intake.h"
#include "platform/text.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {
    {"FRAGOLE"},       {"BISCOTTI FROLLINI"}, {"BISCOTTI SECCHI"}, {"FICHI"},  {"PESCA"},
    {"PESCE SPADA"},   {"GAMBERI"},           {"FESA DI MANZO"},   {"BISTECCA DI MANZO"},
    {"PATATE LESSE"},  {"ARANCIA"},           {"FUNGHI"},          {"ASPARAGI"},
};

// As a dietician or a user may write it: a lower-case word, a food the
// archive lacks, a blank line, LF alone at the end, a word without a food.
const std::string kWordTable =
    "MANZO,FESA DI MANZO,\r\n"
    "MANZO,VITELLO,\r\n"
    "MANZO,BISTECCA DI MANZO,\r\n"
    "MANZO,FESA DI MANZO,\r\n"
    "gamberetto,GAMBERI,\r\n"
    "PESCE,GAMBERI,\r\n"
    "PURE',PATATE LESSE,\r\n"
    "\r\n"
    "COTECHINO,,manca la cotenna\r\n"
    "ZAMPONE,,manca la cotenna\n";

void WriteWordTable(const Session& s, const std::string& text) {
  std::ofstream(s.dir / kWordTableFileName, std::ios::binary) << text;
}

// The bottom row's text without the frame's edge after it.
std::string WithoutEdge(std::string row) {
  const std::string edge = "─";
  while (row.ends_with(edge)) row.erase(row.size() - edge.size());
  return row;
}

// The foods offered in turn when each is passed with 0, then the line on the
// bottom row once the search is over.
struct Offered {
  std::vector<std::string> foods;
  std::string bottomRow;
};

Offered Offers(const std::string& typed, const std::string* wordTable = &kWordTable) {
  Offered offered;
  std::string keys = typed + "{Enter}";
  for (int i = 0; i < 5; ++i) {
    Session run;
    if (wordTable) WriteWordTable(run, *wordTable);
    RunWithFoods(run, kFoods, keys, EditIntake);
    if (run.Text(9, 40, 1) != "►") {
      offered.bottomRow = Trimmed(WithoutEdge(run.Text(25, 3, 76)));
      break;
    }
    offered.foods.push_back(TrimmedRight(run.Text(9, 14, 17)));
    keys += "0{Enter}";
  }
  return offered;
}

TEST(SingularPluralForms, TurnTheLastWordsEndingTheLikelierFormFirst) {
  const struct {
    const char *typed, *first;
  } cases[] = {
      {"FRAGOLA", "FRAGOLE"},       {"FRAGOLE", "FRAGOLA"},       {"BISCOTTO", "BISCOTTI"},
      {"FICO", "FICHI"},            {"FICHI", "FICO"},            {"UVA", "UVE"},
      {"PESCA", "PESCHE"},          {"PESCHE", "PESCA"},          {"FUNGO", "FUNGHI"},
      {"ALBERGHI", "ALBERGO"},      {"ACCIUGA", "ACCIUGHE"},      {"ACCIUGHE", "ACCIUGA"},
      {"ARANCIA", "ARANCE"},        {"ARANCE", "ARANCIA"},        {"VALIGIA", "VALIGE"},
      {"PISTACCHIO", "PISTACCHI"},  {"FETTA DI TORTA", "FETTA DI TORTE"},
  };
  for (const auto& c : cases) {
    const auto forms = SingularPluralForms(c.typed);
    ASSERT_FALSE(forms.empty()) << c.typed;
    EXPECT_EQ(forms.front(), c.first) << c.typed;
  }
  // Each form further on, for the words whose first form is not a food.
  const struct {
    const char *typed, *also;
  } further[] = {
      {"PEPERONI", "PEPERONE"}, {"ASPARAGO", "ASPARAGI"}, {"CILIEGIA", "CILIEGIE"},
      {"NOCE", "NOCI"},         {"CAROTE", "CAROTA"},     {"AMICO", "AMICI"},
  };
  for (const auto& c : further) {
    const auto forms = SingularPluralForms(c.typed);
    EXPECT_NE(std::find(forms.begin(), forms.end(), c.also), forms.end()) << c.typed;
  }
  // Too short to be turned, or not ending in a letter.
  for (const char* typed : {"TE", "VI", "TE'", "PURE'", "12"}) EXPECT_TRUE(SingularPluralForms(typed).empty()) << typed;
}

TEST(FoodSearch, ANameThatBeginsSoComesFirstThenTheWordsThenTheSingularOrPlural) {
  const struct {
    const char* typed;
    std::vector<std::string> offered;
  } cases[] = {
      // A name beginning with what was typed wins over a word that says otherwise.
      {"pesce", {"PESCE SPADA"}},
      // The word's foods in the table's order, each once; one the archive lacks is skipped.
      {"manzo", {"FESA DI MANZO", "BISTECCA DI MANZO"}},
      // The beginning of a word is enough, as of a name.
      {"manz", {"FESA DI MANZO", "BISTECCA DI MANZO"}},
      // A word is compared in upper case, without accents or apostrophes.
      {"gamberetto", {"GAMBERI"}},
      {"pure", {"PATATE LESSE"}},
      {"purè", {"PATATE LESSE"}},
      // The singular or the plural of a name, then of a word.
      {"fragola", {"FRAGOLE"}},
      {"biscotto", {"BISCOTTI FROLLINI", "BISCOTTI SECCHI"}},
      {"fico", {"FICHI"}},
      {"arance", {"ARANCIA"}},
      {"fungo", {"FUNGHI"}},
      {"asparago", {"ASPARAGI"}},
      {"gamberetti", {"GAMBERI"}},
      {"spaghetti", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Offers(c.typed).foods, c.offered) << c.typed;
}

TEST(FoodSearch, NothingFoundIsSaidWithTheWordsReasonWhenItHasOne) {
  EXPECT_EQ(Offers("spaghetti").bottomRow, "Nessun alimento per «spaghetti»");
  EXPECT_EQ(Offers("Cotechino").bottomRow, "Nessun alimento per «Cotechino»: manca la cotenna");
  EXPECT_EQ(Offers("zamponi").bottomRow, "Nessun alimento per «zamponi»: manca la cotenna");
  // Something offered and passed with 0: nothing to say.
  EXPECT_EQ(Offers("manzo").bottomRow, "");
}

TEST(FoodSearch, TheLineStaysUntilTheNextKeyWhichGoesToTheNameEntry) {
  Session s;
  WriteWordTable(s, kWordTable);
  // The script runs out while the line waits for a key.
  EXPECT_FALSE(RunWithFoods(s, kFoods, "spaghetti{Enter}", EditIntake));
  EXPECT_EQ(s.Text(25, 1, 35), "└─ Nessun alimento per «spaghetti» ");
  EXPECT_EQ(s.Fg(25, 4), 12);
  EXPECT_EQ(s.Text(25, 36, 45), Repeat("─", 44) + "┘");

  Session next;
  WriteWordTable(next, kWordTable);
  EXPECT_FALSE(RunWithFoods(next, kFoods, "spaghetti{Enter}fico{Enter}", EditIntake));
  EXPECT_EQ(TrimmedRight(next.Text(9, 14, 17)), "FICHI") << next.Dump();
  EXPECT_EQ(next.Text(25, 1, 80), "└" + Repeat("─", 78) + "┘");
  EXPECT_EQ(next.Fg(25, 4), 1);
}

TEST(FoodSearch, WithoutAWordTableOnlyTheNamesAndTheirSingularOrPluralAreFound) {
  const std::string unreadable;  // an empty table is no table
  for (const std::string* table : {static_cast<const std::string*>(nullptr), &unreadable}) {
    EXPECT_EQ(Offers("fragola", table).foods, std::vector<std::string>{"FRAGOLE"});
    EXPECT_EQ(Offers("manzo", table).bottomRow, "Nessun alimento per «manzo»");
  }
}

TEST(FoodSearch, ADamagedWordTableGivesWhatItsRowsSayAndNeverStopsTheScreen) {
  const std::string manzo = "MANZO,FESA DI MANZO,\r\n";
  const struct {
    const char* what;
    std::string table;
    std::vector<std::string> offered;
  } cases[] = {
      {"a quote left open", manzo + "\"GAMBERETTO,GAMBERI,\r\nMANZO,BISTECCA DI MANZO,\r\n", {"FESA DI MANZO"}},
      {"bytes of no text", manzo + std::string("\0\xff\x01,\0\r\n", 7), {"FESA DI MANZO"}},
      {"a row of one field", "MANZO\r\n" + manzo, {"FESA DI MANZO"}},
      {"more than a table can be", manzo + std::string(2 << 20, 'x'), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Offers("manzo", &c.table).foods, c.offered) << c.what;

  // A directory where the table should be: no words.
  Session s;
  std::filesystem::create_directory(s.dir / kWordTableFileName);
  EXPECT_FALSE(RunWithFoods(s, kFoods, "manzo{Enter}", EditIntake));
  EXPECT_EQ(s.Text(25, 3, 29), " Nessun alimento per «manzo» ");
}

}  // namespace
