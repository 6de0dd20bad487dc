// The selection workspace's entry in this version: a notice held until a key,
// then the main screen.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "selection/workspace.h"
#include "support/session.h"

namespace {

TEST(RunSelectionWorkspace, SaysItIsNotAvailableWaitsForAKeyAndLeavesMenuChoiceAt1) {
  Session s;
  s.program.menuChoice = 2;
  EXPECT_FALSE(s.Run("", RunSelectionWorkspace)) << "it waits for a key";
  EXPECT_EQ(TrimmedRight(s.Row(12)), "             Selezione: funzione non disponibile in questa versione");
  EXPECT_EQ(TrimmedRight(s.Row(14)), "                Premere un tasto per tornare al menu principale");

  Session t;
  t.program.menuChoice = 2;
  EXPECT_TRUE(t.Run("{Down}", RunSelectionWorkspace));
  EXPECT_EQ(t.program.menuChoice, 1);
}

}  // namespace
