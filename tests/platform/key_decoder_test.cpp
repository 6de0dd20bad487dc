// The key decoder as a table: the keys of real terminal types read from the
// installed terminfo database, both cursor-key encodings, the keypad, Esc and
// Alt, unknown sequences, control codes and UTF-8, whole and split.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminfo_entry.h"

namespace {

using key::Character;
using key::Extended;

// Feeds byte strings to KeyDecoder and compares the keys that come out, in most tests both whole
// and byte by byte. Bytes go in through Feed and keys are drawn with Next; Flush stands for the
// Esc delay running out, and Incomplete tells whether that delay is still needed. The sequences
// come from tables written here and from ReadTerminfoEntry, whose keys are also taught to the
// decoder with AddSequence. The terminal types named here must be installed, or the tests that
// read them fail.
const char* const kTerminals[] = {"xterm-256color", "tmux-256color", "screen", "linux"};

// Makes bytes readable in failure messages: Esc becomes \e and other control codes take the caret
// form, so 13 gives ^M because 13 + 64 is 'M'. Bytes from 32 up pass unchanged.
std::string Printable(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) out += c == 27 ? std::string("\\e") : c < 32 ? "^" + std::string(1, char(c + 64)) : std::string(1, char(c));
  return out;
}

// Every key the bytes give, with the Esc delay run out at the end.
std::vector<Key> Decode(KeyDecoder& decoder, const std::string& bytes, bool byteByByte) {
  std::vector<Key> keys;
  const auto take = [&] {
    while (auto next = decoder.Next()) keys.push_back(*next);
  };
  // Byte by byte, Next is asked after each single byte, so a decoder that gives a key too early,
  // from the first part of a sequence, is caught.
  if (byteByByte) {
    for (const char c : bytes) {
      decoder.Feed(std::string(1, c));
      take();
    }
  } else {
    decoder.Feed(bytes);
    take();
  }
  // Settles what is still held: a lone Esc becomes a key, while an unfinished sequence such as
  // \e[1;5 is dropped. What it releases needs one more take.
  decoder.Flush();
  take();
  return keys;
}

// A type without an entry is no error here: the decoder then has only the sequences it knows by
// itself.
KeyDecoder DecoderFor(const std::string& term) {
  KeyDecoder decoder;
  const auto entry = ReadTerminfoEntry(term);
  if (entry) {
    for (const TerminfoKey& terminalKey : entry->keys) decoder.AddSequence(terminalKey.sequence, terminalKey.key);
  }
  return decoder;
}

// An empty key list means that the bytes must give no key at all.
struct Case {
  std::string bytes;
  std::vector<Key> keys;
};

// What xterm and its kin send for the program's extended keys, in both
// encodings of the cursor keys, and the keypad in its application mode.
std::vector<Case> XtermFamilyKeys() {
  // The modifier in a sequence is 1 plus Shift 1, Alt 2 and Ctrl 4, so 2 is Shift, 3 is Alt and 5
  // is Ctrl: \e[1;5D is Ctrl+Left. It usually follows the semicolon after the key's number, but
  // \e[27;5;9~ has it before the character code, here 9 for Tab. The second argument of Extended
  // is the key's ctrl flag.
  std::vector<Case> cases = {
      {"\033[A", {Extended(key::kUp)}},     {"\033OA", {Extended(key::kUp)}},
      {"\033[B", {Extended(key::kDown)}},   {"\033OB", {Extended(key::kDown)}},
      {"\033[C", {Extended(key::kRight)}},  {"\033OC", {Extended(key::kRight)}},
      {"\033[D", {Extended(key::kLeft)}},   {"\033OD", {Extended(key::kLeft)}},
      {"\033[H", {Extended(key::kHome)}},   {"\033OH", {Extended(key::kHome)}},
      {"\033[1~", {Extended(key::kHome)}},  {"\033[7~", {Extended(key::kHome)}},
      {"\033[F", {Extended(key::kEnd)}},    {"\033OF", {Extended(key::kEnd)}},
      {"\033[4~", {Extended(key::kEnd)}},   {"\033[8~", {Extended(key::kEnd)}},
      {"\033[5~", {Extended(key::kPgUp)}},  {"\033[6~", {Extended(key::kPgDn)}},
      {"\033[2~", {Extended(key::kIns)}},   {"\033[3~", {Extended(key::kDel)}},
      {"\033[Z", {Extended(key::kShiftTab)}},
      {"\033[1;5D", {Extended(key::kCtrlLeft, true)}}, {"\033[1;5C", {Extended(key::kCtrlRight, true)}},
      {"\033[1;5H", {Extended(key::kCtrlHome, true)}}, {"\033[1;5F", {Extended(key::kCtrlEnd, true)}},
      {"\033[5;5~", {Extended(key::kCtrlPgUp, true)}}, {"\033[6;5~", {Extended(key::kCtrlPgDn, true)}},
      {"\033OM", {Character(key::kEnter)}},
      {"\033Ok", {Character('+')}}, {"\033Om", {Character('-')}}, {"\033Oj", {Character('*')}},
      {"\033Oo", {Character('/')}}, {"\033On", {Character('.')}}, {"\033Ol", {Character(',')}},
      // The PC's other extended keys, which a screen that does not use them
      // must still see; Shift with the cursor and editing keys is the key.
      {"\033[23~", {Extended(key::kF11)}}, {"\033[24~", {Extended(key::kF12)}},
      {"\033[24;2~", {Extended(key::kShiftF12)}}, {"\033[23;5~", {Extended(key::kCtrlF11, true)}},
      {"\033[1;5A", {Extended(key::kCtrlUp, true)}}, {"\033[1;5B", {Extended(key::kCtrlDown, true)}},
      {"\033[2;5~", {Extended(key::kCtrlIns, true)}}, {"\033[3;5~", {Extended(key::kCtrlDel, true)}},
      {"\033[27;5;9~", {Extended(key::kCtrlTab, true)}}, {"\033[9;5u", {Extended(key::kCtrlTab, true)}},
      {"\033[1;2P", {Extended(key::kShiftF1)}}, {"\033[1;5P", {Extended(key::kCtrlF1, true)}},
      {"\033[1;3P", {Extended(key::kAltF1)}}, {"\033[1;3S", {Extended(key::kAltF1 + 3)}},
      {"\033[15;2~", {Extended(key::kShiftF1 + 4)}}, {"\033[21;5~", {Extended(key::kCtrlF1 + 9, true)}},
      {"\033[1;3A", {Extended(key::kAltUp)}}, {"\033[6;3~", {Extended(key::kAltPgDn)}},
      {"\033[1;2A", {Extended(key::kUp)}},  {"\033[1;2B", {Extended(key::kDown)}},
      {"\033[1;2C", {Extended(key::kRight)}}, {"\033[1;2D", {Extended(key::kLeft)}},
      {"\033[1;2H", {Extended(key::kHome)}}, {"\033[5;2~", {Extended(key::kPgUp)}},
  };
  // One row for each key from F1 to F10, in order, with nullptr filling the unused places. The
  // numbers are not consecutive: 16 is skipped between F5 and F6.
  const char* const fKeys[][3] = {{"\033OP", "\033[11~", "\033[[A"}, {"\033OQ", "\033[12~", "\033[[B"},
                                  {"\033OR", "\033[13~", "\033[[C"}, {"\033OS", "\033[14~", "\033[[D"},
                                  {"\033[15~", "\033[[E", nullptr},  {"\033[17~", nullptr, nullptr},
                                  {"\033[18~", nullptr, nullptr},    {"\033[19~", nullptr, nullptr},
                                  {"\033[20~", nullptr, nullptr},    {"\033[21~", nullptr, nullptr}};
  for (int f = 0; f < 10; ++f) {
    for (const char* bytes : fKeys[f]) {
      // The scan codes of F1 to F10 are consecutive, so the row index is enough: row 9 gives 59 +
      // 9 = 68, which is F10.
      if (bytes != nullptr) cases.push_back({bytes, {Extended(key::kF1 + f)}});
    }
  }
  // The keypad digits 0 to 9 are sent as \eOp to \eOy; for '7' the last byte is 'p' + 7, which is
  // 'w'.
  for (char digit = '0'; digit <= '9'; ++digit) cases.push_back({std::string("\033O") + char('p' + digit - '0'), {Character(digit)}});
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // LetterScanCode is given the capital. Small and capital letter after Esc are the same Alt
    // key, since a scan code names the key and not the character.
    const Key alt = Extended(key::LetterScanCode(static_cast<char>(letter - 'a' + 'A')));
    cases.push_back({std::string("\033") + letter, {alt}});
    // Capital O is left out because \eO also opens the cursor and keypad sequences. With the 'x'
    // typed after each case it would not come out as Alt+O.
    if (letter != 'O' - 'A' + 'a') cases.push_back({std::string("\033") + char(letter - 'a' + 'A'), {alt}});
  }
  return cases;
}

TEST(TerminfoEntry, ReadsTheKeysOfTheInstalledTypes) {
  const struct {
    const char* term;
    std::string sequence;
    Key key;
  } cases[] = {
      {"xterm-256color", "\033OH", Extended(key::kHome)},
      {"xterm-256color", "\033[1;5D", Extended(key::kCtrlLeft, true)},
      {"xterm-256color", "\033[6;5~", Extended(key::kCtrlPgDn, true)},
      {"tmux-256color", "\033[1~", Extended(key::kHome)},
      {"tmux-256color", "\033[1;5H", Extended(key::kCtrlHome, true)},
      {"screen", "\033[4~", Extended(key::kEnd)},
      {"screen", "\033[21~", Extended(key::kF10)},
      {"linux", "\033[[A", Extended(key::kF1)},
      {"linux", "\033\t", Extended(key::kShiftTab)},
  };
  for (const auto& c : cases) {
    const auto entry = ReadTerminfoEntry(c.term);
    ASSERT_TRUE(entry) << c.term;
    EXPECT_TRUE(entry->addressesCursor) << c.term;
    bool found = false;
    // Sequence and key must match in the same entry; a sequence listed with another key does not
    // count.
    for (const TerminfoKey& k : entry->keys) found |= k.sequence == c.sequence && k.key == c.key;
    EXPECT_TRUE(found) << c.term << " " << Printable(c.sequence);
  }
  const auto screen = ReadTerminfoEntry("screen");
  ASSERT_TRUE(screen);
  for (const TerminfoKey& k : screen->keys) EXPECT_FALSE(k.key.ctrl) << "screen names no Ctrl keys";

  // A type that exists but cannot place the cursor gives an entry with addressesCursor false,
  // while an unknown name gives no entry, so a caller can tell the two apart.
  const auto dumb = ReadTerminfoEntry("dumb");
  ASSERT_TRUE(dumb);
  EXPECT_FALSE(dumb->addressesCursor);
  EXPECT_FALSE(ReadTerminfoEntry("no-such-terminal-type"));
}

TEST(KeyDecoder, EveryKeyOfEveryTerminalTypeArrivesWholeEvenSplit) {
  for (const char* term : kTerminals) {
    const auto entry = ReadTerminfoEntry(term);
    ASSERT_TRUE(entry) << term;
    std::vector<Case> cases = XtermFamilyKeys();
    // The terminal's own sequences are tried beside the xterm ones on a decoder that has learned
    // them, so a meaning lost by learning shows up as a wrong key.
    for (const TerminfoKey& k : entry->keys) cases.push_back({k.sequence, {k.key}});
    for (const Case& c : cases) {
      for (const bool split : {false, true}) {
        KeyDecoder decoder = DecoderFor(term);
        // A key typed right after must come out as itself.
        std::vector<Key> expected = c.keys;
        expected.push_back(Character('x'));
        EXPECT_EQ(Decode(decoder, c.bytes + "x", split), expected)
            << term << " " << Printable(c.bytes) << (split ? " byte by byte" : "");
      }
      KeyDecoder decoder = DecoderFor(term);
      // Neither Flush nor Next is called here: the last byte alone must settle the sequence,
      // otherwise the key would lag by the Esc delay.
      decoder.Feed(c.bytes);
      EXPECT_FALSE(decoder.Incomplete()) << term << " " << Printable(c.bytes) << " must not wait for the Esc delay";
    }
  }
}

TEST(KeyDecoder, EscAltAndUnknownSequences) {
  // When nothing follows, \eO is Alt+O, while \e[ and \e[1;5 give nothing. An Esc before a digit
  // or another Esc is a key of its own, so \e\e[A is Esc and then Up.
  const Case cases[] = {
      {"\033", {Character(key::kEsc)}},
      {"\033\033", {Character(key::kEsc), Character(key::kEsc)}},
      {"\033O", {Extended(key::LetterScanCode('O'))}},
      {"\0331", {Character(key::kEsc), Character('1')}},
      {"\033\033[A", {Character(key::kEsc), Extended(key::kUp)}},
      {"\033\r", {Character(key::kEsc), Character(key::kEnter)}},
      // Unknown sequences go whole, never as Esc and stray characters.
      {"\033[99~x", {Character('x')}},
      {"\033[1;7Ax", {Character('x')}},  // Ctrl+Alt+Up: no PC key
      {"\033[1;6Px", {Character('x')}},  // Ctrl+Shift+F1
      {"\033[?1;2cx", {Character('x')}},
      {"\033[[Zx", {Character('x')}},
      {"\033Ozx", {Character('x')}},
      {"\033O5Px", {Character('x')}},
      {"\033[1;5", {}},
      {"\033[", {}},
      {"\033[[", {}},
  };
  for (const Case& c : cases) {
    for (const bool split : {false, true}) {
      // A new decoder for each run keeps bytes left by an unfinished case out of the next one.
      KeyDecoder decoder = DecoderFor("xterm-256color");
      EXPECT_EQ(Decode(decoder, c.bytes, split), c.keys) << Printable(c.bytes) << (split ? " byte by byte" : "");
    }
  }
}

TEST(KeyDecoder, AnEscWaitsForTheDelayOnlyWhileItMayStillGrow) {
  KeyDecoder decoder;
  decoder.Feed("\033");
  EXPECT_FALSE(decoder.Next());
  EXPECT_TRUE(decoder.Incomplete());
  // Bytes that arrive before the delay ends join the waiting Esc, and no Esc key comes out.
  decoder.Feed("[1;");
  EXPECT_FALSE(decoder.Next());
  EXPECT_TRUE(decoder.Incomplete());
  decoder.Feed("5C");
  // The final letter closes the sequence, so the wait is over even before Next takes the key.
  EXPECT_FALSE(decoder.Incomplete());
  EXPECT_EQ(decoder.Next(), Extended(key::kCtrlRight, true));

  decoder.Feed("\033");
  // The same lone Esc that gave nothing above becomes a key once the delay has run out.
  decoder.Flush();
  EXPECT_EQ(decoder.Next(), Character(key::kEsc));
  EXPECT_FALSE(decoder.Incomplete());
  EXPECT_FALSE(decoder.Next());
}

TEST(KeyDecoder, ATerminalsOwnSequenceIsLearnedButNeverOverridesAKnownOne) {
  for (const bool split : {false, true}) {
    KeyDecoder decoder;
    decoder.AddSequence("\033[25~", Extended(key::kF1 + 2));  // a terminal's own F3
    decoder.AddSequence("\033!4", Extended(key::kF1 + 3));    // one outside the usual forms
    decoder.AddSequence("\033Ow", Extended(key::kF1 + 8));    // vt100's F9 is the keypad's 7
    decoder.AddSequence("A", Extended(key::kUp));              // not a sequence
    // 'w' is 'p' + 7, so the keypad meaning wins over the one added. The closing \e! could still
    // grow into \e!4, so it is held until Flush and then comes out as Esc and '!', not dropped
    // like an unfinished \e[.
    EXPECT_EQ(Decode(decoder, "\033[25~\033!4\033OwA\033!", split),
              (std::vector<Key>{Extended(key::kF1 + 2), Extended(key::kF1 + 3), Character('7'), Character('A'),
                                Character(key::kEsc), Character('!')}))
        << (split ? "byte by byte" : "");
  }
}

TEST(KeyDecoder, ControlCodesAndCharacters) {
  // Characters arrive as code page 437 codes, so "è" is 0x8A. Codes 1 and 26 carry the ctrl flag,
  // but Enter, Tab and Backspace do not, though they share codes with Ctrl letters. A zero byte
  // gives nothing; its string needs an explicit length, as the literal would otherwise end there.
  // Broken UTF-8 is dropped without taking the following 'x' with it.
  const Case cases[] = {
      {"\r\n", {Character(key::kEnter), Character(key::kEnter)}},
      {"\x7f\b", {Character(key::kBackspace), Character(key::kBackspace)}},
      {"\t", {Character(key::kTab)}},
      {std::string("a\0b", 3), {Character('a'), Character('b')}},
      {"\x01\x1a", {Character(1, true), Character(26, true)}},
      {"è", {Character(0x8A)}},
      {"►█", {Character(16), Character(0xDB)}},
      {"€x", {Character('x')}},           // not in code page 437
      {"\xff" "x", {Character('x')}},     // not UTF-8
      {"\xc3" "x", {Character('x')}},     // a character cut short
      {"\xe2\x96", {}},
  };
  for (const Case& c : cases) {
    for (const bool split : {false, true}) {
      KeyDecoder decoder;
      EXPECT_EQ(Decode(decoder, c.bytes, split), c.keys) << Printable(c.bytes) << (split ? " byte by byte" : "");
    }
  }
}

}  // namespace
