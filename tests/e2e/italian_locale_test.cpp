// A day described in the real terminal by an Italian user (it_IT.UTF-8, whose
// decimal point is the comma): every number on the screen and on paper keeps
// the point.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/patience.h"
#include "support/italian_locale.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The locale the program is given, checked here so that the journey cannot
// pass on a machine where it would not load.
std::vector<std::string> ItalianEnvironment() {
  const std::string path = ItalianLocalePath();
  setenv("LOCPATH", path.c_str(), 1);
  EXPECT_NE(std::setlocale(LC_ALL, kItalianLocale), nullptr) << "the Italian locale does not load";
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  return {std::string("LANG=") + kItalianLocale, std::string("LC_ALL=") + kItalianLocale, "LOCPATH=" + path};
}

// 48 g of it: 132 kcal and nutrients with decimals (4.08, 1.584, 24.048, 1.2, 57.6).
const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275, 8.5, 3.3, 50.1, 2.5, 120}};
// The intake's nutrients as the masks write them.
const std::string kNutrients = "   4.1       1.6      24.0       1.2      57.6";
// A woman of 40 kg and 100 cm aged 40: coefficient -0.14, minimums below 0.
const std::string kMinimums = "  -5.1      -4.5      -8.4      -1.4     -70.2";

TEST(RealTerminal, AnItalianLocaleKeepsThePointInEveryNumber) {
  TmuxDriver t(kFoods, {.env = ItalianEnvironment()});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Coeffic. corporeo  :     0.00")) << t.Screen();

  t.Keys({"i", "Enter", "f", "Enter", "4", "0", "Enter", "1", "0", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor("Coef.te corporeo: -.14")) << t.Screen();
  t.Keys({"4", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor("Coeffic. corporeo  :    -0.14")) << t.Screen();

  t.Keys({"a", "Enter"});
  ASSERT_TRUE(t.WaitFor("Alimento:")) << t.Screen();
  t.Keys({"p", "a", "n", "e", "Enter", "4", "8", "Enter"});
  ASSERT_TRUE(t.WaitFor("Totali:               132    " + kNutrients)) << t.Screen();
  EXPECT_TRUE(t.WaitFor("Minimo:                 0    " + kMinimums)) << t.Screen();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :   132")) << t.Screen();

  t.Keys({"b", "Enter"});
  ASSERT_TRUE(t.WaitFor("Fattore correzione corporeo: -.14")) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :   132")) << t.Screen();

  const std::string foodLine = "PANE             gr.    48     132" + kNutrients;
  const std::string totalLine = "                  Totale:      132" + kNutrients;
  const std::string maintenanceLine = "            Mantenimento:        0" + kMinimums;
  t.Keys({"s", "Enter", "Enter"});  // "Video"
  ASSERT_TRUE(t.WaitFor(foodLine)) << t.Screen();
  EXPECT_NE(t.Screen().find(totalLine), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find(maintenanceLine), std::string::npos) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :   132")) << t.Screen();
  t.Keys({"s", "Enter", "Down", "Enter"});  // "Stampante"
  std::string paper;
  Eventually([&] {
    paper = ReadText(t.dir / "STAMPA.PRN");
    return paper.find("alla settimana") != std::string::npos;
  });
  for (const std::string& line : {foodLine, totalLine, maintenanceLine}) {
    EXPECT_NE(paper.find(line + "\n"), std::string::npos) << line << "\n" << paper;
  }
  EXPECT_EQ(paper.find(','), std::string::npos) << paper;
}

// An Italian types as Italians write: accents in a food's name, where the
// archive writes an apostrophe, and numbers with the decimal comma.
TEST(RealTerminal, AnItalianTypesAccentedNamesAndDecimalCommas) {
  const std::vector<Food> foods = {{"CAFFE' ESPRESSO", "gr.", 100, 2}, {"TE'", "gr.", 100, 1},
                                   {"UOVA", "n. ", 1, 72}};
  TmuxDriver t(foods, {.env = ItalianEnvironment()});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Coeffic. corporeo  :     0.00")) << t.Screen();

  // 72,5 kg is 72 kg, and the height and age are still asked: 1 + 2/70 + 17/170.
  t.Keys({"i", "Enter", "m", "Enter", "7", "2", ",", "5", "Enter", "1", "8", "7", "Enter", "4", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor("Coeffic. corporeo  :     1.13")) << t.Screen();

  t.Keys({"a", "Enter"});
  ASSERT_TRUE(t.WaitFor("Alimento:")) << t.Screen();
  for (const char* typed : {"caffè", "CAFFÈ ESPRESSO"}) {
    t.Bytes(typed);
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("CAFFE' ESPRESSO       gr.")) << typed << "\n" << t.Screen();
    t.Keys({"Enter"});  // passed
    ASSERT_TRUE(t.WaitForGone("CAFFE' ESPRESSO       gr.")) << typed << "\n" << t.Screen();
  }
  t.Bytes("tè");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("TE'                   gr.")) << t.Screen();
  t.Keys({"1", "0", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor(" 1 TE'              gr.   100       1")) << t.Screen();
  t.Keys({"u", "o", "v", "a", "Enter", "1", ",", "5", "Enter"});
  ASSERT_TRUE(t.WaitFor(" 2 UOVA             n.      2     144")) << t.Screen();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :   145")) << t.Screen();
}

// A name that finds nothing says so until the next key, which is typed into
// the name; an everyday word and the singular find their foods.
TEST(RealTerminal, ANameThatFindsNothingSaysSoUntilTheNextKey) {
  const std::vector<Food> foods = {{"FRAGOLE", "gr.", 100, 32}, {"GAMBERI", "gr.", 100, 85}};
  TmuxDriver t(foods, {.env = ItalianEnvironment()});
  std::ofstream(t.dir / "PAROLE.QPK", std::ios::binary)
      << "GAMBERETTO,GAMBERI,\r\nCOTECHINO,,manca la cotenna\r\n";
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Azzera valori attuali per un nuovo calcolo")) << t.Screen();
  t.Keys({"a", "Enter"});
  ASSERT_TRUE(t.WaitFor("Alimento:")) << t.Screen();

  t.Bytes("spaghetti");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("└─ Nessun alimento per «spaghetti» ───")) << t.Screen();
  t.Bytes("g");
  ASSERT_TRUE(t.WaitForGone("Nessun alimento")) << t.Screen();
  t.Bytes("amberetto");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("GAMBERI               gr.")) << t.Screen();
  t.Keys({"1", "0", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor(" 1 GAMBERI          gr.   100      85")) << t.Screen();

  t.Bytes("fragola");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("FRAGOLE               gr.")) << t.Screen();
  t.Keys({"Enter"});  // passed
  ASSERT_TRUE(t.WaitForGone("FRAGOLE               gr.")) << t.Screen();
  EXPECT_EQ(t.Screen().find("Nessun alimento"), std::string::npos) << "a food was offered" << t.Screen();

  t.Bytes("Cotechino");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("Nessun alimento per «Cotechino»: manca la cotenna")) << t.Screen();
}

}  // namespace
