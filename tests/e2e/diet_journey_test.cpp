// A day described in the real terminal: the person, the hours form at double
// width, a food eaten, and the main screen's panel following each step.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

TEST(RealTerminal, PersonHoursAndFoodReachTheStatusPanel) {
  TmuxDriver t({{"PANE", "gr.", 100, 275}, {"PASTA", "gr.", 100, 371}}, {});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Azzera valori attuali per un nuovo calcolo")) << t.Screen();

  t.Keys({"i", "Enter"});
  ASSERT_TRUE(t.WaitFor("Sesso         M/F")) << t.Screen();
  t.Keys({"m", "Enter", "8", "5", "Enter", "1", "8", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor("Coef.te corporeo: 1.27")) << t.Screen();
  t.Keys({"5", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor("Coeffic. corporeo  :     1.21")) << t.Screen();

  // The 40-column form: every cell two terminal columns wide.
  t.Keys({"c", "Enter"});
  ASSERT_TRUE(t.WaitFor("C O N S U M I")) << t.Screen();
  EXPECT_NE(t.Screen().find("O r e   d i   s o n n o   . . . ►     ◄"), std::string::npos) << t.Screen();
  // Each cell's blank takes the cell's colours: the field black on grey, the
  // cursor white on magenta, the markers brown on black.
  EXPECT_NE(t.Screen(true).find(". . . ► \033[30m\033[47m  \033[97m\033[45m  \033[33m\033[40m◄"), std::string::npos)
      << t.Screen(true);
  t.Keys({"8", "Down", "Down", "8", "Down", "Down", "Down", "2", "Down", "1", "Enter"});
  ASSERT_TRUE(t.WaitFor("C o n f e r m i   i   D a t i   ?")) << t.Screen();
  EXPECT_NE(t.Screen(true).find("\n" + std::string(18, ' ') + "\033[37mC o n f e r m i   i   D a t i   ?   "),
            std::string::npos)
      << "row 25, column 10, grey on black";
  t.Keys({"s"});
  // 2721 kcal of activity at coefficient 1.2106.
  ASSERT_TRUE(t.WaitFor("Calorie consumate  :  3294")) << t.Screen();
  EXPECT_NE(t.Screen().find("* * *  MEVRA  * * *"), std::string::npos) << "back at 80 columns";

  t.Keys({"a", "Enter"});
  ASSERT_TRUE(t.WaitFor("Alimento:")) << t.Screen();
  t.Keys({"p", "a", "Enter"});
  ASSERT_TRUE(t.WaitFor("PANE" + std::string(13 + 5, ' ') + "gr.")) << t.Screen();
  t.Keys({"Enter"});  // passes over PANE to the next match
  ASSERT_TRUE(t.WaitFor("PASTA" + std::string(12 + 5, ' ') + "gr.")) << t.Screen();
  t.Keys({"8", "0", "Enter"});
  ASSERT_TRUE(t.WaitFor(" 1 PASTA" + std::string(12, ' ') + "gr." + "    80" + "     297")) << t.Screen();
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("Calorie introdotte :   297")) << t.Screen();
}
