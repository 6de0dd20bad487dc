// The record editor's entry in this version: a notice held until a key.
#include <gtest/gtest.h>

#include "archive/record_editor.h"
#include "platform/text.h"
#include "support/session.h"

namespace {

TEST(EditRecords, SaysItIsNotAvailableAndWaitsForAKey) {
  Session s;
  s.io.screen.Color(0, 7);
  s.io.screen.Cls();
  EXPECT_FALSE(s.Run("", EditRecords)) << "it waits for a key";
  EXPECT_EQ(TrimmedRight(s.Row(12)),
            "       Inserimento/Modifica: funzione non disponibile in questa versione");
  EXPECT_EQ(s.Fg(12, 8), 14);
  EXPECT_EQ(TrimmedRight(s.Row(14)), "                Premere un tasto per tornare al menu principale");
  EXPECT_EQ(s.Bg(1, 1), 0) << "on a cleared black screen";
  for (int row : {1, 11, 13, 25}) EXPECT_EQ(TrimmedRight(s.Row(row)), "") << row;

  // Any key returns, an extended key taken whole.
  for (const char* key : {"x", "{Esc}", "{Down}"}) {
    Session t;
    EXPECT_TRUE(t.Run(key, EditRecords)) << key;
  }
}

}  // namespace
