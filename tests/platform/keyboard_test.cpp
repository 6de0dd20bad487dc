// Key codes and the scripted keyboard that every session test types through.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
#include "platform/test_devices.h"

TEST(Keyboard, AltLettersSendTheirKeysScanCodes) {
  EXPECT_EQ(key::LetterScanCode('R'), key::kAltR);
  EXPECT_EQ(key::LetterScanCode('U'), key::kAltU);
  EXPECT_EQ(key::LetterScanCode('C'), key::kAltC);
  EXPECT_EQ(key::LetterScanCode('Q'), 16);
  EXPECT_EQ(key::LetterScanCode('M'), 50);
  EXPECT_EQ(key::LetterScanCode('1'), 0);
}

TEST(ScriptedKeyboard, NamedKeysBecomeThePcByteCodes) {
  TestClock clock;
  ScriptedKeyboard keyboard(clock);
  keyboard.Type("aè{Enter}{Alt+U}{Ctrl+Left}{F10}{Ctrl+B}");
  std::vector<int> codes;
  std::vector<bool> ctrl;
  while (!keyboard.Empty()) {
    codes.push_back(keyboard.ReadKey());
    ctrl.push_back(keyboard.CtrlDown());
  }
  EXPECT_EQ(codes, (std::vector<int>{'a', 138, 13, 0, 22, 0, 115, 0, 68, 2}));
  EXPECT_EQ(ctrl, (std::vector<bool>{false, false, false, false, false, true, true, false, false, true}));
  EXPECT_THROW(keyboard.ReadKey(), KeysUsedUp);
}

TEST(ScriptedKeyboard, TimedKeysWaitForTheClock) {
  TestClock clock;
  ScriptedKeyboard keyboard(clock);
  const double start = clock.Seconds();
  keyboard.Type("{at 0.5}x");
  EXPECT_FALSE(keyboard.KeyWaiting());
  clock.Pause(0.5);
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), 'x');
  EXPECT_GE(clock.Seconds() - start, 0.5);
}

// The byte stream and the whole keys come from the same keys: between the two
// bytes of an extended key a key is waiting, and a whole-key read after the
// 0 byte takes the scan code byte as the byte stream would.
TEST(ScriptedKeyboard, WholeKeysAndBytesAgree) {
  TestClock clock;
  ScriptedKeyboard keyboard(clock);
  keyboard.Type("{Ctrl+PgUp}{Up}{Down}{Ctrl+C}");
  EXPECT_EQ(keyboard.ReadWholeKey(), key::Extended(key::kCtrlPgUp, true));
  EXPECT_TRUE(keyboard.CtrlDown());

  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_FALSE(keyboard.CtrlDown());
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_FALSE(keyboard.Empty());
  EXPECT_EQ(keyboard.ReadWholeKey(), key::Character(key::kUp));

  EXPECT_EQ(keyboard.PollKey(), 0);
  EXPECT_EQ(keyboard.PollWholeKey(), key::Character(key::kDown));
  EXPECT_EQ(keyboard.PollWholeKey(), key::Character(3, true));
  EXPECT_TRUE(keyboard.CtrlDown());
  EXPECT_TRUE(keyboard.Empty());
  EXPECT_FALSE(keyboard.PollWholeKey());
}
