// The random keyboard of the monkey runs.
#include "monkey/monkey_keyboard.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/cp437.h"

namespace {

// Seconds of the clock without a key taken after which the program counts
// as hung (every look at the keyboard moves the clock on); the longest wait
// the keyboard itself makes is far shorter.
constexpr double kHangSeconds = 600;
constexpr double kLongestPause = 20;
constexpr std::size_t kRecentKeys = 60;

// The accented letters of Italian and a few more characters of code page 437
// that a terminal can type (box drawing and blocks included).
constexpr std::string_view kAccented = "àèéìòùÀÈÉÌÒÙçÇñüäöß°±²·─│┌┐└┘═║╔╗╚╝▄█▓";

const std::vector<int>& AccentedCodes() {
  static const std::vector<int> codes = [] {
    std::vector<int> list;
    for (const char c : cp437::FromUtf8(kAccented)) list.push_back(static_cast<unsigned char>(c));
    return list;
  }();
  return codes;
}

constexpr std::array kNavigation = {key::kUp, key::kDown, key::kLeft, key::kRight};
constexpr std::array kEditing = {key::kHome, key::kEnd, key::kPgUp, key::kPgDn, key::kIns, key::kDel};
constexpr std::array kCtrlMoves = {key::kCtrlLeft, key::kCtrlRight, key::kCtrlHome,
                                   key::kCtrlEnd,  key::kCtrlPgUp,  key::kCtrlPgDn};
constexpr std::string_view kSigns = " +-.,*/:x%'\"!?()=;#&";
// The initials and answers that the menus and questions of the program act on.
constexpr std::string_view kAnswers = "SNSNMFVPCITOUADRLEG";

// How often each kind of key comes, out of the sum of the weights. Enter,
// digits and the menus' initials lead deep into the screens; Esc is rarer,
// so that a run does not keep leaving them.
enum class Kind { kEnter, kEsc, kDigit, kUpper, kLower, kAnswer, kSign, kAccented, kArrow, kEditKey, kTab,
                  kBackTab, kBackspace, kFunction, kCtrlMove, kCtrlLetter, kControl, kAlt };
constexpr std::pair<Kind, int> kMix[] = {
    {Kind::kEnter, 150},   {Kind::kEsc, 22},       {Kind::kDigit, 140},    {Kind::kUpper, 90},
    {Kind::kLower, 30},    {Kind::kAnswer, 90},    {Kind::kSign, 40},      {Kind::kAccented, 20},
    {Kind::kArrow, 110},   {Kind::kEditKey, 50},   {Kind::kTab, 15},       {Kind::kBackTab, 10},
    {Kind::kBackspace, 25}, {Kind::kFunction, 15}, {Kind::kCtrlMove, 20},  {Kind::kCtrlLetter, 12},
    {Kind::kControl, 6},   {Kind::kAlt, 18},
};

constexpr int TotalWeight() {
  int total = 0;
  for (const auto& [kind, weight] : kMix) total += weight;
  return total;
}

}  // namespace

MonkeyKeyboard::MonkeyKeyboard(MonkeyClock& clock, uint64_t seed, int64_t keyBudget, std::vector<std::string> words)
    : clock_(clock), random_(seed), budget_(keyBudget), words_(std::move(words)) {
  clock_.onPause = [this] { CheckProgress(); };
  lastTaken_ = clock_.Seconds();
}

Key MonkeyKeyboard::RandomKey() {
  int pick = random_.Below(TotalWeight());
  Kind kind = kMix[0].first;
  for (const auto& [k, weight] : kMix) {
    if (pick < weight) {
      kind = k;
      break;
    }
    pick -= weight;
  }
  auto from = [this](std::string_view chars) { return key::Character(static_cast<unsigned char>(chars[random_.Below(static_cast<int>(chars.size()))])); };
  switch (kind) {
    case Kind::kEnter: return key::Character(key::kEnter);
    case Kind::kEsc: return key::Character(key::kEsc);
    case Kind::kDigit: return key::Character('0' + random_.Below(10));
    case Kind::kUpper: return key::Character('A' + random_.Below(26));
    case Kind::kLower: return key::Character('a' + random_.Below(26));
    case Kind::kAnswer: return from(kAnswers);
    case Kind::kSign: return from(kSigns);
    case Kind::kAccented: return key::Character(AccentedCodes()[random_.Below(static_cast<int>(AccentedCodes().size()))]);
    case Kind::kArrow: return key::Extended(kNavigation[random_.Below(kNavigation.size())]);
    case Kind::kEditKey: return key::Extended(kEditing[random_.Below(kEditing.size())]);
    case Kind::kTab: return key::Character(key::kTab);
    case Kind::kBackTab: return key::Extended(key::kShiftTab);
    case Kind::kBackspace: return key::Character(key::kBackspace);
    case Kind::kFunction: return key::Extended(key::kF1 + random_.Below(10));
    case Kind::kCtrlMove: return key::Extended(kCtrlMoves[random_.Below(kCtrlMoves.size())], true);
    case Kind::kCtrlLetter: return key::Character(1 + random_.Below(26), true);
    case Kind::kControl: {
      // The control bytes a terminal sends that are neither Tab, Enter nor Backspace.
      static constexpr int kBytes[] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 15, 16, 17, 18, 19, 20,
                                       21, 22, 23, 24, 25, 26, 28, 29, 30, 31};
      return key::Character(kBytes[random_.Below(std::size(kBytes))], true);
    }
    case Kind::kAlt: return key::Extended(key::LetterScanCode(static_cast<char>('A' + random_.Below(26))));
  }
  return key::Character(key::kEnter);
}

// A few keys that belong together: the start of a food's name, a number,
// two limits, each ended by Enter.
void MonkeyKeyboard::PlanPhrase() {
  std::string text;
  switch (random_.Below(4)) {
    case 0:
      if (!words_.empty()) {
        const std::string& word = words_[random_.Below(static_cast<int>(words_.size()))];
        text = word.substr(0, 1 + random_.Below(static_cast<int>(std::min<std::size_t>(word.size(), 6))));
      }
      break;
    case 1: text = std::to_string(random_.Below(random_.Chance(50) ? 10 : 3000)); break;
    case 2: text = std::to_string(random_.Below(600)) + " " + std::to_string(random_.Below(2000)); break;
    default: text = std::to_string(random_.Below(100)) + "." + std::to_string(random_.Below(100)); break;
  }
  for (const char c : text) planned_.push_back(key::Character(static_cast<unsigned char>(c)));
  planned_.push_back(key::Character(key::kEnter));
}

void MonkeyKeyboard::Plan() {
  if (!planned_.empty()) return;
  // Now and then the user stops for a while, so that what moves on its own
  // (the credits, the editor's blinking mark, the listing) has time to.
  if (random_.Chance(2)) due_ = clock_.Seconds() + kLongestPause * random_.Below(1000) / 1000.0;
  if (guide) {
    for (const Key& k : guide(random_)) planned_.push_back(k);
    if (!planned_.empty()) return;
  }
  if (random_.Chance(7)) {
    PlanPhrase();
  } else {
    planned_.push_back(RandomKey());
  }
}

void MonkeyKeyboard::CheckProgress() {
  if (clock_.Seconds() - lastTaken_ > kHangSeconds) {
    throw MonkeyHang("no key taken for " + std::to_string(clock_.Seconds() - lastTaken_) + " s of the clock");
  }
}

Key MonkeyKeyboard::NextKey() {
  if (taken_ >= budget_) throw KeysUsedUp();
  Plan();
  if (clock_.Seconds() < due_) clock_.Advance(due_ - clock_.Seconds());
  const Key next = planned_.front();
  planned_.pop_front();
  {
    const std::lock_guard lock(recentLock_);
    recent_.push_back(next);
    if (recent_.size() > kRecentKeys) recent_.pop_front();
  }
  ++taken_;
  lastTaken_ = clock_.Seconds();
  if (onKey) onKey(next);
  return next;
}

bool MonkeyKeyboard::NextKeyWithin(double seconds) {
  if (taken_ >= budget_) throw KeysUsedUp();
  Plan();
  // Even a look takes a moment, so that a program that only looks lets time pass.
  const double wait = std::max(seconds, TestClock::kPollStep);
  clock_.Advance(std::clamp(due_ - clock_.Seconds(), TestClock::kPollStep, wait));
  CheckProgress();
  return clock_.Seconds() >= due_;
}

std::string MonkeyKeyboard::LastKeys() const {
  const std::lock_guard lock(recentLock_);
  std::string text;
  for (const Key& k : recent_) text += KeyScriptName(k);
  return text;
}

std::string KeyScriptName(const Key& key) {
  static const std::map<int, std::string> kExtended = {
      {key::kUp, "Up"}, {key::kDown, "Down"}, {key::kLeft, "Left"}, {key::kRight, "Right"},
      {key::kHome, "Home"}, {key::kEnd, "End"}, {key::kPgUp, "PgUp"}, {key::kPgDn, "PgDn"},
      {key::kIns, "Ins"}, {key::kDel, "Del"}, {key::kShiftTab, "BTab"},
      {key::kCtrlLeft, "Ctrl+Left"}, {key::kCtrlRight, "Ctrl+Right"}, {key::kCtrlHome, "Ctrl+Home"},
      {key::kCtrlEnd, "Ctrl+End"}, {key::kCtrlPgUp, "Ctrl+PgUp"}, {key::kCtrlPgDn, "Ctrl+PgDn"}};
  if (key.Extended()) {
    if (auto it = kExtended.find(key.scanCode); it != kExtended.end()) return "{" + it->second + "}";
    if (key.scanCode >= key::kF1 && key.scanCode <= key::kF10) return "{F" + std::to_string(key.scanCode - key::kF1 + 1) + "}";
    for (char c = 'A'; c <= 'Z'; ++c) {
      if (key::LetterScanCode(c) == key.scanCode) return std::string("{Alt+") + c + "}";
    }
    return "{scan " + std::to_string(key.scanCode) + "}";
  }
  switch (key.code) {
    case key::kEnter: return "{Enter}";
    case key::kEsc: return "{Esc}";
    case key::kTab: return "{Tab}";
    case key::kBackspace: return "{Backspace}";
    case '{': return "{LBrace}";
    default: break;
  }
  if (key.code >= 1 && key.code <= 26) return std::string("{Ctrl+") + static_cast<char>('A' + key.code - 1) + "}";
  if (key.code < 32) return "{Ctrl+" + std::to_string(key.code) + "}";
  return cp437::ToUtf8(std::string(1, static_cast<char>(key.code)));
}
