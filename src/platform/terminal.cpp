// The ncursesw terminal: draws the text screen, decodes keys, and gives the
// terminal back on every way out, signals included.
#include "platform/terminal.h"

#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/text.h"

#include <curses.h>  // last: its macros (timeout, clear, move, ...) would clash with headers after it

namespace {

constexpr std::string_view kEnlargeRequest = "Allargare il terminale ad almeno 80×25";
constexpr int kPollWaitMs = 1;   // a look for a key that finds none waits this long
constexpr int kEscDelayMs = 25;  // how long an Esc waits to become part of a key sequence

// What the terminal needs to be given back from a signal handler, where only
// write and tcsetattr may be used.
char gExitSequence[256];
std::size_t gExitLength = 0;
termios gShellModes;
bool gHaveShellModes = false;
volatile sig_atomic_t gTerminalTaken = 0;

extern "C" void RestoreTerminalAndQuit(int signalNumber) {
  if (gTerminalTaken) {
    ssize_t ignored = write(STDOUT_FILENO, gExitSequence, gExitLength);
    (void)ignored;
    if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
  }
  _exit(128 + signalNumber);
}

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

void CatchQuitSignals(bool catching) {
  struct sigaction action {};
  action.sa_handler = catching ? RestoreTerminalAndQuit : SIG_DFL;
  sigfillset(&action.sa_mask);
  for (int signalNumber : kQuitSignals) sigaction(signalNumber, &action, nullptr);
}

// The sequences endwin would send: attributes and colours off, cursor
// visible, keypad back to normal, main screen back.
void SaveExitSequence() {
  gExitLength = 0;
  for (const char* capability : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
    const std::size_t length = std::strlen(text);
    if (gExitLength + length > sizeof gExitSequence) break;
    std::memcpy(gExitSequence + gExitLength, text, length);
    gExitLength += length;
  }
}

// Ctrl with the movement keys, by their terminfo names.
struct CtrlMovementKey {
  const char* name;
  int scanCode;
};
constexpr CtrlMovementKey kCtrlMovementKeys[] = {{"kLFT5", key::kCtrlLeft}, {"kRIT5", key::kCtrlRight},
                                                 {"kHOM5", key::kCtrlHome}, {"kEND5", key::kCtrlEnd},
                                                 {"kPRV5", key::kCtrlPgUp}, {"kNXT5", key::kCtrlPgDn}};

// Sequences of xterm and its kin, bound by hand where the terminal's entry
// leaves them free: TERM=screen has no Ctrl keys, and Home and End differ
// between xterm ("\033OH") and tmux or screen ("\033[1~").
struct KnownSequence {
  const char* sequence;
  int scanCode;
  bool ctrl;
};
constexpr KnownSequence kKnownSequences[] = {
    {"\033[1;5D", key::kCtrlLeft, true}, {"\033[1;5C", key::kCtrlRight, true}, {"\033[1;5H", key::kCtrlHome, true},
    {"\033[1;5F", key::kCtrlEnd, true},  {"\033[5;5~", key::kCtrlPgUp, true},  {"\033[6;5~", key::kCtrlPgDn, true},
    {"\033[1~", key::kHome, false},      {"\033[7~", key::kHome, false},       {"\033[H", key::kHome, false},
    {"\033OH", key::kHome, false},       {"\033[4~", key::kEnd, false},        {"\033[8~", key::kEnd, false},
    {"\033[F", key::kEnd, false},        {"\033OF", key::kEnd, false}};

// What the numeric keypad sends in its application mode (which the keypad
// capability turns on), bound to the keys printed on it, as on a PC with
// Num Lock on; the entry's own bindings of them (upper left as Home, ...)
// are replaced.
struct KeypadKey {
  const char* sequence;
  int code;
};
constexpr KeypadKey kKeypadKeys[] = {
    {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'},
    {"\033Ou", '5'}, {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'},
    {"\033Ok", '+'}, {"\033Om", '-'}, {"\033Oj", '*'}, {"\033Oo", '/'}, {"\033On", '.'},
    {"\033Ol", ','}, {"\033OM", key::kEnter}};

// Key codes for the sequences bound by hand, clear of those terminfo assigns.
constexpr int kKnownSequenceBase = 0x2000;
constexpr int kKeypadBase = 0x2100;

void BindOwnSequences() {
  for (std::size_t i = 0; i < std::size(kKnownSequences); ++i) {
    if (key_defined(kKnownSequences[i].sequence) != 0) continue;
    define_key(kKnownSequences[i].sequence, kKnownSequenceBase + static_cast<int>(i));
  }
  for (std::size_t i = 0; i < std::size(kKeypadKeys); ++i) {
    define_key(kKeypadKeys[i].sequence, 0);
    define_key(kKeypadKeys[i].sequence, kKeypadBase + static_cast<int>(i));
  }
}

// The scan code of Ctrl with a movement key that terminfo assigned, or 0.
int CtrlMovementScanCode(int code) {
  const char* name = keyname(code);
  if (name == nullptr) return 0;
  for (const auto& movementKey : kCtrlMovementKeys) {
    if (std::string_view(name) == movementKey.name) return movementKey.scanCode;
  }
  return 0;
}

// Whether the code stands for a sequence of the table that starts at base.
template <typename Table>
const auto* OwnEntry(const Table& table, int base, int code) {
  const int index = code - base;
  return index >= 0 && index < static_cast<int>(std::size(table)) ? &table[index] : nullptr;
}

int ExtendedScanCode(int code) {
  switch (code) {
    case KEY_UP: return key::kUp;
    case KEY_DOWN: return key::kDown;
    case KEY_LEFT: return key::kLeft;
    case KEY_RIGHT: return key::kRight;
    case KEY_HOME: case KEY_A1: return key::kHome;
    case KEY_END: case KEY_C1: return key::kEnd;
    case KEY_PPAGE: case KEY_A3: return key::kPgUp;
    case KEY_NPAGE: case KEY_C3: return key::kPgDn;
    case KEY_IC: return key::kIns;
    case KEY_DC: return key::kDel;
    case KEY_BTAB: return key::kShiftTab;
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) return key::kF1 + (code - KEY_F(1));
  return 0;
}

constexpr int kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CursesTerminal::CursesTerminal(TextScreen& screen) : screen_(screen) {
  // Only the character set follows the user: numbers keep the point, whatever the locale.
  std::setlocale(LC_CTYPE, "");
  // The cells are drawn as Unicode; without a UTF-8 locale they come out blank.
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  gHaveShellModes = tcgetattr(STDIN_FILENO, &gShellModes) == 0;
  // Caught before curses starts, so that curses leaves these signals to us.
  CatchQuitSignals(true);
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    CatchQuitSignals(false);
    Fatal("Terminale non utilizzabile");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  BindOwnSequences();

  if (has_colors()) {
    start_color();
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 128;
    if (sixteenColours_) {
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) init_pair(1 + fg + 16 * bg, kCursesColour[fg & 7] + (fg & 8), kCursesColour[bg]);
      }
    } else {
      // Pair n is foreground n % 8 on background n / 8; black on black, which
      // would be pair 0, takes pair 64 where the terminal has one.
      for (int n = 0; n < 64; ++n) {
        const int pair = n == 0 ? 64 : n;
        if (pair < COLOR_PAIRS) init_pair(pair, kCursesColour[n % 8], kCursesColour[n / 8]);
      }
    }
  }
  SaveExitSequence();
  gTerminalTaken = 1;
}

CursesTerminal::~CursesTerminal() {
  gTerminalTaken = 0;
  endwin();
  delscreen(terminal_);
  CatchQuitSignals(false);
}

bool CursesTerminal::TooSmall() const { return LINES < TextScreen::kRows || COLS < TextScreen::kMaxColumns; }

void CursesTerminal::Show() {
  const bool small = TooSmall();
  const bool changed = !small && screen_.Version() != drawnVersion_;
  if (!redrawAll_ && small == showingRequest_ && !changed) return;
  if (redrawAll_ || small != showingRequest_) clear();  // the next refresh repaints everything
  redrawAll_ = false;
  showingRequest_ = small;
  if (small) {
    SetCursorVisible(false);
    attrset(A_NORMAL);
    mvaddstr(0, 0, kEnlargeRequest.data());
    refresh();
    return;
  }
  Draw();
}

void CursesTerminal::Draw() {
  drawnVersion_ = screen_.Version();
  const int width = screen_.Width();
  const int cellWidth = TextScreen::kMaxColumns / width;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= width; ++column) {
      const int x = (column - 1) * cellWidth;
      DrawCell(row - 1, x, screen_.CharAt(row, column), screen_.AttrAt(row, column));
      if (cellWidth == 2) DrawCell(row - 1, x + 1, ' ', screen_.AttrAt(row, column));
    }
  }
  if (screen_.CursorVisible()) {
    const int column = std::min(screen_.Column(), width);
    move(screen_.Row() - 1, (column - 1) * cellWidth);
  }
  SetCursorVisible(screen_.CursorVisible());
  refresh();
}

void CursesTerminal::DrawCell(int y, int x, uint8_t ch, uint8_t attr) {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  attr_t attributes = (attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (!has_colors()) {
    if (bg != 0) attributes |= A_REVERSE;
    if (fg >= 8) attributes |= A_BOLD;
  } else if (sixteenColours_) {
    pair = static_cast<short>(1 + fg + 16 * bg);
  } else {
    const int n = (fg & 7) + 8 * bg;
    if (fg >= 8) attributes |= A_BOLD;
    pair = static_cast<short>(n == 0 ? 64 : n);
    if (pair >= COLOR_PAIRS) {
      // No pair for black on black: grey on black stands in, text dimmed
      // (dark grey) or hidden (black).
      pair = 7;
      attributes = (attributes & ~A_BOLD) | A_DIM;
      if (fg == 0) ch = ' ';
    }
  }
  const wchar_t text[2] = {static_cast<wchar_t>(cp437::kToUnicode[ch]), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, attributes, pair, nullptr);
  mvadd_wch(y, x, &cell);
}

void CursesTerminal::SetCursorVisible(bool visible) {
  if (cursorShown_ == static_cast<int>(visible)) return;
  cursorShown_ = visible;
  curs_set(visible ? 1 : 0);
}

void CursesTerminal::Bell() { beep(); }

int CursesTerminal::ReadKey() {
  while (bytes_.empty() || TooSmall()) {
    Show();
    ReadInput(-1);
  }
  const Byte next = bytes_.front();
  bytes_.pop_front();
  ctrlDown_ = next.ctrl;
  return next.code;
}

bool CursesTerminal::KeyWaiting() {
  if (!bytes_.empty() && !TooSmall()) return true;
  Show();
  ReadInput(kPollWaitMs);
  return !bytes_.empty() && !TooSmall();
}

void CursesTerminal::ReadInput(int waitMs) {
  timeout(waitMs);
  wint_t input = 0;
  const int status = get_wch(&input);
  if (status != ERR) Decode(status, input);
}

void CursesTerminal::Decode(int status, wint_t input) {
  if (status == KEY_CODE_YES) {
    DecodeKeyCode(static_cast<int>(input));
  } else {
    DecodeCharacter(input);
  }
}

void CursesTerminal::DecodeKeyCode(int code) {
  if (code == KEY_RESIZE) {
    redrawAll_ = true;
  } else if (code == KEY_ENTER) {
    Queue(key::kEnter);
  } else if (code == KEY_BACKSPACE) {
    Queue(key::kBackspace);
  } else if (const int scanCode = ExtendedScanCode(code)) {
    QueueExtended(scanCode);
  } else if (const auto* known = OwnEntry(kKnownSequences, kKnownSequenceBase, code)) {
    QueueExtended(known->scanCode, known->ctrl);
  } else if (const auto* keypadKey = OwnEntry(kKeypadKeys, kKeypadBase, code)) {
    Queue(keypadKey->code);
  } else if (const int ctrlScanCode = code > KEY_MAX ? CtrlMovementScanCode(code) : 0) {
    QueueExtended(ctrlScanCode, true);
  }
}

bool CursesTerminal::DropSequence(wint_t introducer) {
  wint_t next = 0;
  if (get_wch(&next) != OK) return false;  // Alt+O or Alt+[ alone
  if (introducer == 'O') return true;       // SS3 and one final character
  // CSI: parameter and intermediate bytes up to a final byte.
  while (next >= 0x20 && next < 0x40) {
    if (get_wch(&next) != OK) break;
  }
  return true;
}

void CursesTerminal::DecodeCharacter(wint_t character) {
  switch (character) {
    case 27: {
      // Curses has already waited for the rest of a key sequence, so what
      // follows at once belongs to this key: a letter makes Alt with that
      // letter, and a sequence curses does not know is dropped whole rather
      // than read as Esc and stray characters.
      timeout(0);
      wint_t next = 0;
      const int status = get_wch(&next);
      if (status == OK && (next == '[' || next == 'O') && DropSequence(next)) return;
      if (status == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
        QueueExtended(key::LetterScanCode(static_cast<char>(UpperCase(static_cast<int>(next)))));
        return;
      }
      Queue(key::kEsc);
      if (status != ERR) Decode(status, next);
      return;
    }
    case 10:
    case 13: return Queue(key::kEnter);
    case 8:
    case 127: return Queue(key::kBackspace);
    case 9: return Queue(key::kTab);
    case 0: return;  // would read as the start of an extended key
    default: break;
  }
  if (character < 32) return Queue(static_cast<int>(character), true);  // Ctrl+letter
  const int code = cp437::FromUnicode(static_cast<char32_t>(character));
  if (code >= 0) Queue(code);
}
