// Key codes and the scripted keyboard that every session test types through.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "support/test_devices.h"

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

// A wait with a deadline ends at the key's arrival or at the deadline,
// whichever is first, and takes only the time it waited.
TEST(ScriptedKeyboard, AWaitEndsAtTheKeyOrAtItsDeadline) {
  TestClock clock;
  ScriptedKeyboard keyboard(clock);
  const double start = clock.Seconds();
  keyboard.Type("{at 0.5}{Up}x");
  const struct {
    double seconds;
    std::optional<Key> key;
    double after;  // the clock after the wait, from the start
  } waits[] = {
      {0.3, std::nullopt, 0.3},
      {1.0, key::Extended(key::kUp), 0.5},  // the key's arrival, not the deadline
      {1.0, key::Character('x'), 0.5},      // a key already due: no time passes
      {0.3, std::nullopt, 0.8},             // the script used up: the whole wait
  };
  for (const auto& wait : waits) {
    EXPECT_EQ(keyboard.WaitWholeKey(wait.seconds), wait.key) << wait.after;
    EXPECT_NEAR(clock.Seconds() - start, wait.after, 1e-9);
  }
  // After a minute of waits that find no key, the run ends.
  const auto waitLong = [&] {
    for (int i = 0; i < 1000; ++i) keyboard.WaitWholeKey(0.3);
  };
  EXPECT_THROW(waitLong(), KeysUsedUp);
  EXPECT_LT(clock.Seconds() - start, 62);
}

// The scan code byte of an extended key whose 0 byte was read is there at once.
TEST(ScriptedKeyboard, AWaitAfterTheZeroByteTakesTheScanCodeAtOnce) {
  TestClock clock;
  ScriptedKeyboard keyboard(clock);
  keyboard.Type("{Down}");
  EXPECT_EQ(keyboard.ReadKey(), 0);
  const double before = clock.Seconds();
  EXPECT_EQ(keyboard.WaitWholeKey(5), key::Character(key::kDown));
  EXPECT_EQ(clock.Seconds(), before);
}
