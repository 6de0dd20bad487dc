// The help pages: texts, colours and the keys that turn them.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "shell/help.h"
#include "support/session.h"

namespace {

// Every row of a page as the user reads it, trailing blanks left out, with
// the colour its text is drawn in (0 for an empty row).
struct PageRow {
  std::string text;
  // A row that has text needs a colour other than 0 here, because ExpectPage takes 0 as the sign
  // to skip the colour check.
  int colour;
};

// Entry r - 1 describes screen row r. The 22 entries written out cover rows 1 to 22; the language
// fills the last three with an empty text and colour 0, so rows 23 to 25 are expected blank.
const PageRow kPageOne[25] = {
    {"", 0},
    {"                                  Mevra", 14},
    {"", 0},
    {"  Il programma permette di fare un bilancio fra calorie consumate e calorie", 10},
    {"introdotte: la differenza ci indicherà se e di quanto stiamo ingrassando o", 10},
    {"dimagrendo.", 10},
    {"", 0},
    {"  Naturalmente, prima di fare il bilancio occorre valutare il proprio", 10},
    {"coefficente corporeo che tiene conto del sesso, del peso, dell'età, ecc.", 10},
    {"", 0},
    {"L'archivio degli alimenti non è certamente completo, è bene aggiungere quegli", 10},
    {"alimenti che abitualmente consumiamo e che non sono presenti.", 10},
    {"", 0},
    {"  Il bilancio è previsto nell'arco delle ventiquattro ore ed è basato", 10},
    {"su dati medi e continuativi. In pratica occorre considerare una giornata", 10},
    {"'tipo' e su questa impostare i normali consumi ed una dieta standardizzata.", 10},
    {"Può essere utile preparare diversi bilanci uguali nei consumi e diversi", 10},
    {"nell'apporto alimentare, in modo da valutare due o tre diete equivalenti.", 10},
    {"Se nel calcolo degli alimenti si vogliono apportare correzioni, è possibile", 10},
    {"detrarre alimenti già calcolati, indicandone la quantità con il segno meno.", 10},
    {"E' possibile eliminare del tutto un alimento già imputato, scrivendone", 10},
    {"il numero alla successiva richiesta del nome.", 10},
};

// Twelve rows are written out and rows 13 to 25 are value-initialised to blank, so text of the
// first page left standing below row 12 makes the comparison fail.
const PageRow kPageTwo[25] = {
    {"", 0},
    {"  Se nel bilancio compare la scritta che la dieta deve essere seguita dal", 10},
    {"medico, significa che i requisiti minimi di apporto alimentare non vengono", 10},
    {"rispettati.", 10},
    {"", 0},
    {"  In tutti i casi sarebbe comunque bene che la dieta fosse seguita a livello", 10},
    {"medico, tenete sempre presente che il programma può solo dare indicazioni", 10},
    {"di massima e non è certamente infallibile.", 10},
    {"", 0},
    {"  Pur essendo il programma basato su dati verificati, si declina ogni", 12},
    {"responsabilità conseguente all'uso dello stesso e dei dati presenti in", 12},
    {"archivio.", 12},
};

// Compares all 25 rows with the page, and the colour of each row's first
// character; the page's background is black everywhere.
void ExpectPage(const Session& s, const PageRow (&page)[25]) {
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    const PageRow& expected = page[r - 1];
    EXPECT_EQ(TrimmedRight(s.Row(r)), expected.text) << "row " << r;
    if (expected.colour != 0) {
      // The text index counts from 0 and screen columns from 1: a row that opens with two blanks
      // gives index 2 and column 3. An empty row has no such character, so it must not reach this
      // line.
      const int column = static_cast<int>(expected.text.find_first_not_of(' ')) + 1;
      EXPECT_EQ(s.Fg(r, column), expected.colour) << "row " << r;
    }
    EXPECT_EQ(s.Bg(r, 40), 0) << "row " << r;
  }
}

TEST(ShowHelp, ThePagesTurnOneKeyAtATime) {
  Session s;
  // With no key to read, the run stops while the first page is up, and Run gives false because
  // ShowHelp has not returned.
  EXPECT_FALSE(s.Run("", ShowHelp));
  ExpectPage(s, kPageOne);
  // Row 11 begins "L'archivio degli alimenti non è", which puts the accented letter in column 31.
  // Reading the cell checks the stored byte itself.
  EXPECT_EQ(s.io.screen.CharAt(11, 31), 0x8A) << "è in code page 437";

  Session t;
  EXPECT_FALSE(t.Run("x", ShowHelp));
  ExpectPage(t, kPageTwo);
}

TEST(ShowHelp, TwoKeysLeaveItOnAClearedScreen) {
  // One arrow key is two bytes: it turns both pages.
  for (const char* keys : {"xy", "{Esc}{Enter}", "{Up}"}) {
    Session s;
    EXPECT_TRUE(s.Run(keys, ShowHelp)) << keys;
    EXPECT_TRUE(s.io.keyboard.Empty()) << keys;
    for (int r = 1; r <= TextScreen::kRows; ++r) ASSERT_EQ(TrimmedRight(s.Row(r)), "") << keys << " row " << r;
    // Attribute 0x07 is background 0 in the high half and foreground 7 in the low half. The two
    // opposite corners stand for the whole screen, and the current colours must match them.
    EXPECT_EQ(s.io.screen.AttrAt(1, 1), 0x07);
    EXPECT_EQ(s.io.screen.AttrAt(25, 80), 0x07);
    EXPECT_EQ(s.io.screen.Foreground(), 7);
    EXPECT_EQ(s.io.screen.Background(), 0);
  }
}

TEST(ShowHelp, KeysAfterTheSecondPageAreLeftForTheMenu) {
  Session s;
  // The two bytes of the arrow key turn both pages, so z must still be waiting when ShowHelp
  // returns.
  EXPECT_TRUE(s.RunLeavingKeys("{Down}z", ShowHelp));
  EXPECT_EQ(s.io.keyboard.ReadKey(), 'z');
}

}  // namespace
