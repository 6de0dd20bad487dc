// The help pages: texts, colours and the keys that turn them.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "shell/help.h"
#include "support/session.h"

namespace {

TEST(ShowHelp, PageOneWaitsForAKey) {
  Session s;
  EXPECT_FALSE(s.Run("", ShowHelp));
  EXPECT_EQ(TrimmedRight(s.Row(1)), "");
  EXPECT_EQ(s.Text(2, 35, 5), "Mevra");
  EXPECT_EQ(s.Fg(2, 35), 14);
  EXPECT_EQ(TrimmedRight(s.Row(3)), "");
  EXPECT_EQ(TrimmedRight(s.Row(4)), "  Il programma permette di fare un bilancio fra calorie consumate e calorie");
  EXPECT_EQ(s.Fg(4, 3), 10);
  EXPECT_EQ(s.Bg(4, 3), 0);
  EXPECT_EQ(TrimmedRight(s.Row(9)), "coefficente corporeo che tiene conto del sesso, del peso, dell'età, ecc.");
  EXPECT_EQ(TrimmedRight(s.Row(11)), "L'archivio degli alimenti non è certamente completo, è bene aggiungere quegli");
  EXPECT_EQ(TrimmedRight(s.Row(13)), "");
  EXPECT_EQ(TrimmedRight(s.Row(22)), "il numero alla successiva richiesta del nome.");
  EXPECT_EQ(TrimmedRight(s.Row(23)), "");
  EXPECT_EQ(s.io.screen.CharAt(11, 31), 0x8A) << "è in code page 437";
}

TEST(ShowHelp, PageTwoAfterOneKey) {
  Session s;
  EXPECT_FALSE(s.Run("x", ShowHelp));
  EXPECT_EQ(TrimmedRight(s.Row(1)), "");
  EXPECT_EQ(TrimmedRight(s.Row(2)), "  Se nel bilancio compare la scritta che la dieta deve essere seguita dal");
  EXPECT_EQ(s.Fg(2, 3), 10);
  EXPECT_EQ(TrimmedRight(s.Row(8)), "di massima e non è certamente infallibile.");
  EXPECT_EQ(TrimmedRight(s.Row(9)), "");
  EXPECT_EQ(TrimmedRight(s.Row(11)), "responsabilità conseguente all'uso dello stesso e dei dati presenti in");
  EXPECT_EQ(s.Fg(11, 1), 12);
  EXPECT_EQ(TrimmedRight(s.Row(12)), "archivio.");
  EXPECT_EQ(s.Fg(12, 1), 12);
  EXPECT_EQ(TrimmedRight(s.Row(13)), "");
  EXPECT_EQ(s.Bg(20, 40), 0);
}

TEST(ShowHelp, TwoKeysLeaveItOnAClearedScreen) {
  // One arrow key is two bytes: it turns both pages.
  for (const char* keys : {"xy", "{Esc}{Enter}", "{Up}"}) {
    Session s;
    EXPECT_TRUE(s.Run(keys, ShowHelp)) << keys;
    EXPECT_TRUE(s.io.keyboard.Empty()) << keys;
    for (int r = 1; r <= TextScreen::kRows; ++r) ASSERT_EQ(TrimmedRight(s.Row(r)), "") << keys << " row " << r;
    EXPECT_EQ(s.io.screen.AttrAt(1, 1), 0x07);
    EXPECT_EQ(s.io.screen.AttrAt(25, 80), 0x07);
    EXPECT_EQ(s.io.screen.Foreground(), 7);
    EXPECT_EQ(s.io.screen.Background(), 0);
  }
}

TEST(ShowHelp, KeysAfterTheSecondPageAreLeftForTheMenu) {
  Session s;
  EXPECT_TRUE(s.Run("{Down}z", ShowHelp));
  EXPECT_EQ(s.io.keyboard.ReadKey(), 'z');
}

}  // namespace
