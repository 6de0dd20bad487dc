// The key decoder and its table of built-in sequences.
#include "platform/terminal/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr char kEsc = '\033';

struct BuiltIn {
  std::string_view bytes;
  Key key;
};

using key::Character;
using key::Extended;

// Both encodings of the cursor keys (normal "\033[A", application "\033OA"),
// the editing keys, F1-F10 as xterm, rxvt and the linux console send them,
// Shift+Tab, Ctrl with the movement keys (xterm's modifier 5), and the keypad
// in its application mode read as the digits and signs printed on its keys,
// as on a PC with Num Lock on.
constexpr BuiltIn kBuiltIn[] = {
    {"\033[A", Extended(key::kUp)},      {"\033OA", Extended(key::kUp)},
    {"\033[B", Extended(key::kDown)},    {"\033OB", Extended(key::kDown)},
    {"\033[C", Extended(key::kRight)},   {"\033OC", Extended(key::kRight)},
    {"\033[D", Extended(key::kLeft)},    {"\033OD", Extended(key::kLeft)},
    {"\033[H", Extended(key::kHome)},    {"\033OH", Extended(key::kHome)},
    {"\033[1~", Extended(key::kHome)},   {"\033[7~", Extended(key::kHome)},
    {"\033[F", Extended(key::kEnd)},     {"\033OF", Extended(key::kEnd)},
    {"\033[4~", Extended(key::kEnd)},    {"\033[8~", Extended(key::kEnd)},
    {"\033[2~", Extended(key::kIns)},    {"\033[3~", Extended(key::kDel)},
    {"\033[5~", Extended(key::kPgUp)},   {"\033[6~", Extended(key::kPgDn)},
    {"\033OP", Extended(key::kF1)},      {"\033OQ", Extended(key::kF1 + 1)},
    {"\033OR", Extended(key::kF1 + 2)},  {"\033OS", Extended(key::kF1 + 3)},
    {"\033[11~", Extended(key::kF1)},    {"\033[12~", Extended(key::kF1 + 1)},
    {"\033[13~", Extended(key::kF1 + 2)}, {"\033[14~", Extended(key::kF1 + 3)},
    {"\033[15~", Extended(key::kF1 + 4)}, {"\033[17~", Extended(key::kF1 + 5)},
    {"\033[18~", Extended(key::kF1 + 6)}, {"\033[19~", Extended(key::kF1 + 7)},
    {"\033[20~", Extended(key::kF1 + 8)}, {"\033[21~", Extended(key::kF10)},
    {"\033[[A", Extended(key::kF1)},     {"\033[[B", Extended(key::kF1 + 1)},
    {"\033[[C", Extended(key::kF1 + 2)}, {"\033[[D", Extended(key::kF1 + 3)},
    {"\033[[E", Extended(key::kF1 + 4)}, {"\033[Z", Extended(key::kShiftTab)},
    {"\033[1;5D", Extended(key::kCtrlLeft, true)}, {"\033[1;5C", Extended(key::kCtrlRight, true)},
    {"\033[1;5H", Extended(key::kCtrlHome, true)}, {"\033[1;5F", Extended(key::kCtrlEnd, true)},
    {"\033[5;5~", Extended(key::kCtrlPgUp, true)}, {"\033[6;5~", Extended(key::kCtrlPgDn, true)},
    {"\033Op", Character('0')}, {"\033Oq", Character('1')}, {"\033Or", Character('2')},
    {"\033Os", Character('3')}, {"\033Ot", Character('4')}, {"\033Ou", Character('5')},
    {"\033Ov", Character('6')}, {"\033Ow", Character('7')}, {"\033Ox", Character('8')},
    {"\033Oy", Character('9')}, {"\033Ok", Character('+')}, {"\033Om", Character('-')},
    {"\033Oj", Character('*')}, {"\033Oo", Character('/')}, {"\033On", Character('.')},
    {"\033Ol", Character(',')}, {"\033OM", Character(key::kEnter)},
    {"\033[23~", Extended(key::kF11)}, {"\033[24~", Extended(key::kF12)},
    // Ctrl+Tab where the terminal reports it (xterm's modifyOtherKeys, CSI u).
    {"\033[27;5;9~", Extended(key::kCtrlTab, true)}, {"\033[9;5u", Extended(key::kCtrlTab, true)},
};

// The keys that xterm and its kin send with a modifier ("\033[1;5A" is
// Ctrl+Up, "\033[15;2~" Shift+F5), and their PC scan codes with Shift, Alt
// and Ctrl. Shift with the cursor and editing keys gives the key itself, as
// on a PC keyboard.
struct ModifiedKey {
  int parameter;  // the number before the modifier
  char final;
  int shift, alt, ctrl;
};
constexpr ModifiedKey kModifiedKeys[] = {
    {1, 'A', key::kUp, key::kAltUp, key::kCtrlUp},
    {1, 'B', key::kDown, key::kAltDown, key::kCtrlDown},
    {1, 'C', key::kRight, key::kAltRight, key::kCtrlRight},
    {1, 'D', key::kLeft, key::kAltLeft, key::kCtrlLeft},
    {1, 'H', key::kHome, key::kAltHome, key::kCtrlHome},
    {1, 'F', key::kEnd, key::kAltEnd, key::kCtrlEnd},
    {2, '~', key::kIns, key::kAltIns, key::kCtrlIns},
    {3, '~', key::kDel, key::kAltDel, key::kCtrlDel},
    {5, '~', key::kPgUp, key::kAltPgUp, key::kCtrlPgUp},
    {6, '~', key::kPgDn, key::kAltPgDn, key::kCtrlPgDn},
    {1, 'P', key::kShiftF1, key::kAltF1, key::kCtrlF1},
    {1, 'Q', key::kShiftF1 + 1, key::kAltF1 + 1, key::kCtrlF1 + 1},
    {1, 'R', key::kShiftF1 + 2, key::kAltF1 + 2, key::kCtrlF1 + 2},
    {1, 'S', key::kShiftF1 + 3, key::kAltF1 + 3, key::kCtrlF1 + 3},
    {15, '~', key::kShiftF1 + 4, key::kAltF1 + 4, key::kCtrlF1 + 4},
    {17, '~', key::kShiftF1 + 5, key::kAltF1 + 5, key::kCtrlF1 + 5},
    {18, '~', key::kShiftF1 + 6, key::kAltF1 + 6, key::kCtrlF1 + 6},
    {19, '~', key::kShiftF1 + 7, key::kAltF1 + 7, key::kCtrlF1 + 7},
    {20, '~', key::kShiftF1 + 8, key::kAltF1 + 8, key::kCtrlF1 + 8},
    {21, '~', key::kShiftF1 + 9, key::kAltF1 + 9, key::kCtrlF1 + 9},
    {23, '~', key::kShiftF11, key::kAltF11, key::kCtrlF11},
    {24, '~', key::kShiftF12, key::kAltF12, key::kCtrlF12},
};
// xterm's modifier parameters: 1 plus 1 for Shift, 2 for Alt, 4 for Ctrl.
constexpr char kShiftModifier = '2', kAltModifier = '3', kCtrlModifier = '5';

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The byte classes of a control sequence: parameters, intermediates, final.
bool IsParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

KeyDecoder::KeyDecoder() {
  for (const BuiltIn& entry : kBuiltIn) sequences_.push_back({std::string(entry.bytes), entry.key});
  for (const ModifiedKey& modified : kModifiedKeys) {
    const std::string start = "\033[" + std::to_string(modified.parameter) + ";";
    AddSequence(start + kShiftModifier + modified.final, Extended(modified.shift));
    AddSequence(start + kAltModifier + modified.final, Extended(modified.alt));
    AddSequence(start + kCtrlModifier + modified.final, Extended(modified.ctrl, true));
  }
}

void KeyDecoder::AddSequence(std::string_view sequence, Key key) {
  if (sequence.size() < 2 || sequence[0] != kEsc) return;
  const bool known = std::any_of(sequences_.begin(), sequences_.end(),
                                 [&](const Sequence& s) { return s.bytes == sequence; });
  if (!known) sequences_.push_back({std::string(sequence), key});
}

void KeyDecoder::Feed(std::string_view bytes) {
  held_ += bytes;
  Decode(false);
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  const Key next = keys_.front();
  keys_.pop_front();
  return next;
}

void KeyDecoder::Flush() { Decode(true); }

void KeyDecoder::Decode(bool final) {
  while (!held_.empty()) {
    const Step step = DecodeFront(final);
    if (step.length == 0) return;
    if (step.key) keys_.push_back(*step.key);
    held_.erase(0, step.length);
  }
}

KeyDecoder::Step KeyDecoder::DecodeFront(bool final) const {
  const auto lead = static_cast<unsigned char>(held_[0]);
  if (lead == kEsc) return DecodeEscape(final);
  if (lead >= 0x80) return DecodeUtf8(final);
  switch (lead) {
    case 10:
    case 13: return {1, Character(key::kEnter)};
    case 8:
    case 127: return {1, Character(key::kBackspace)};
    case 9: return {1, Character(key::kTab)};
    case 0: return {1, std::nullopt};  // would read as the start of an extended key
    default: break;
  }
  if (lead < 32) return {1, Character(lead, true)};  // Ctrl+letter
  return {1, Character(lead)};
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool final) const {
  // A known sequence, unless the bytes so far may still grow into a longer one.
  const Sequence* match = nullptr;
  bool mayGrow = false;
  for (const Sequence& s : sequences_) {
    if (s.bytes.size() > held_.size() && s.bytes.starts_with(held_)) mayGrow = true;
    if (held_.starts_with(s.bytes) && (match == nullptr || s.bytes.size() > match->bytes.size())) match = &s;
  }
  if (mayGrow && !final) return {};
  if (match != nullptr) return {match->bytes.size(), match->key};

  const std::size_t size = held_.size();
  if (size == 1) return final ? Step{1, Character(key::kEsc)} : Step{};
  const auto second = static_cast<unsigned char>(held_[1]);
  // What the end of the bytes means for a sequence not yet finished.
  const Step cutShort = final ? Step{size, std::nullopt} : Step{};

  if (second == '[') {
    // The linux console's "\033[[" and one letter.
    if (size > 2 && held_[2] == '[') return size > 3 ? Step{4, std::nullopt} : cutShort;
    std::size_t i = 2;
    while (i < size && IsParameter(static_cast<unsigned char>(held_[i]))) ++i;
    while (i < size && IsIntermediate(static_cast<unsigned char>(held_[i]))) ++i;
    if (i == size) return cutShort;
    // An unknown sequence goes whole; a broken one up to the byte that broke it.
    return IsFinal(static_cast<unsigned char>(held_[i])) ? Step{i + 1, std::nullopt} : Step{i, std::nullopt};
  }
  if (second == 'O') {
    if (size == 2) return final ? Step{2, Extended(key::LetterScanCode('O'))} : Step{};
    std::size_t i = 2;
    while (i < size && IsParameter(static_cast<unsigned char>(held_[i]))) ++i;
    if (i == size) return cutShort;
    return IsFinal(static_cast<unsigned char>(held_[i])) ? Step{i + 1, std::nullopt} : Step{i, std::nullopt};
  }
  if (IsLetter(second)) return {2, Extended(key::LetterScanCode(static_cast<char>(UpperCase(second))))};
  // Esc followed by anything else is Esc; what follows is read on its own.
  return {1, Character(key::kEsc)};
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(bool final) const {
  const auto lead = static_cast<unsigned char>(held_[0]);
  const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0) return {1, std::nullopt};  // not the start of a character
  if (held_.size() < length) {
    // Drop the start of a character whose rest never came, or that is broken already.
    for (std::size_t i = 1; i < held_.size(); ++i) {
      if ((static_cast<unsigned char>(held_[i]) & 0xC0) != 0x80) return {i, std::nullopt};
    }
    return final ? Step{held_.size(), std::nullopt} : Step{};
  }
  std::size_t pos = 0;
  const char32_t codePoint = cp437::DecodeUtf8(held_, pos);
  const int code = codePoint == U'\uFFFD' ? -1 : cp437::IncomingCode(codePoint);
  if (code <= 0) return {pos, std::nullopt};  // not in code page 437
  return {pos, Character(code)};
}
