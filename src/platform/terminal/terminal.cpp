// The ncursesw terminal: draws the text screen, reads the keys, follows the
// terminal's size, and gives the terminal back on every way out, signals
// and a vanished terminal included.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/terminal/terminfo_entry.h"

#include <curses.h>  // last: its macros (timeout, clear, move, ...) would clash with headers after it
#include <termcap.h>  // tputs

namespace {

constexpr std::string_view kEnlargeRequest = "Allargare il terminale ad almeno 80×25";
constexpr int kEscDelayMs = 25;  // how long an Esc waits to become part of a key sequence

// What the terminal needs to be given back from a signal handler, where only
// write and tcsetattr may be used.
char gExitSequence[256];
std::size_t gExitLength = 0;
// The terminal whose modes curses sets and whose size it takes: its output's,
// or standard error's when standard output is not a terminal.
int gTerminalFd = STDOUT_FILENO;
termios gShellModes;
bool gHaveShellModes = false;
volatile sig_atomic_t gTerminalTaken = 0;
// Written by the resize signal, whichever thread takes it, so that a wait for
// keys wakes at once.
int gWakePipe[2] = {-1, -1};

extern "C" [[noreturn]] void RestoreTerminalAndQuit(int signalNumber) {
  if (gTerminalTaken) {
    ssize_t ignored = write(STDOUT_FILENO, gExitSequence, gExitLength);
    (void)ignored;
    if (gHaveShellModes) tcsetattr(gTerminalFd, TCSANOW, &gShellModes);
  }
  _exit(128 + signalNumber);
}

extern "C" void WakeOnResize(int) {
  const int savedErrno = errno;
  ssize_t ignored = write(gWakePipe[1], "r", 1);
  (void)ignored;
  errno = savedErrno;
}

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Caught before curses starts, so that curses leaves these signals to us.
void CatchSignals(bool catching) {
  struct sigaction action {};
  action.sa_handler = catching ? RestoreTerminalAndQuit : SIG_DFL;
  sigfillset(&action.sa_mask);
  for (int signalNumber : kQuitSignals) sigaction(signalNumber, &action, nullptr);
  struct sigaction resize {};
  resize.sa_handler = catching ? WakeOnResize : SIG_DFL;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
}

void OpenWakePipe() {
  if (gWakePipe[0] >= 0) return;
  if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) Fatal("Terminale non utilizzabile");
}

void DrainWakePipe() {
  char buffer[64];
  while (read(gWakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

const char* StringCapability(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

// Counts every byte, so that an overflow is seen, and keeps those that fit.
int AppendToExitSequence(int c) {
  if (gExitLength < sizeof gExitSequence) gExitSequence[gExitLength] = static_cast<char>(c);
  ++gExitLength;
  return c;
}

// A terminal without an alternate screen would keep the program's last
// screen under the shell's prompt: it is cleared on the way out instead.
bool HasAlternateScreen() { return StringCapability("rmcup") != nullptr; }

// The sequences endwin would send: attributes and colours off, cursor
// visible, keypad back to normal, main screen back, or the screen cleared.
void SaveExitSequence() {
  gExitLength = 0;
  for (const char* capability : {"sgr0", "op", "cnorm", "rmkx", HasAlternateScreen() ? "rmcup" : "clear"}) {
    const char* text = StringCapability(capability);
    if (text == nullptr) continue;
    // Through tputs, which turns the entry's padding ("$<50>") into what the
    // terminal needs; a sequence that does not fit whole is left out.
    const std::size_t before = gExitLength;
    tputs(text, 1, AppendToExitSequence);
    if (gExitLength > sizeof gExitSequence) {
      gExitLength = before;
      break;
    }
  }
}

void SendCapability(const char* name) {
  if (const char* text = StringCapability(name)) putp(text);
}

constexpr int kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CursesTerminal::CursesTerminal(TextScreen& screen) : screen_(screen) {
  // LC_CTYPE only: numbers keep the point, whatever the locale.
  std::setlocale(LC_CTYPE, "");
  // The cells are drawn as Unicode and the screen is sent, and typed
  // characters read, in UTF-8 under every locale: under another character
  // set (C included) the frames and blocks would come out blank.
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  // Checked before anything is sent, so that a terminal that cannot show the
  // screen is left as it was.
  const char* term = std::getenv("TERM");
  const auto entry = term != nullptr ? ReadTerminfoEntry(term) : std::nullopt;
  if (!entry || !entry->addressesCursor) Fatal("Terminale non utilizzabile");
  for (const TerminfoKey& terminalKey : entry->keys) decoder_.AddSequence(terminalKey.sequence, terminalKey.key);

  gTerminalFd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDERR_FILENO;
  gHaveShellModes = tcgetattr(gTerminalFd, &gShellModes) == 0;
  OpenWakePipe();
  CatchSignals(true);
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    CatchSignals(false);
    Fatal("Terminale non utilizzabile");
  }
  raw();
  noecho();
  nonl();
  // Every refresh is drawn whole, however many keys are waiting.
  typeahead(-1);
  // The keypad's application mode: the keys then send what the entry says.
  SendCapability("smkx");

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
  SendCapability("rmkx");
  if (!HasAlternateScreen()) {
    // Cleared; endwin then leaves the cursor on the bottom row.
    clear();
    refresh();
  }
  endwin();
  delscreen(terminal_);
  CatchSignals(false);
}

bool CursesTerminal::TooSmall() const { return LINES < TextScreen::kRows || COLS < TextScreen::kMaxColumns; }

void CursesTerminal::FollowSize() {
  winsize size{};
  if (ioctl(gTerminalFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resizeterm(size.ws_row, size.ws_col);
  redrawAll_ = true;
}

void CursesTerminal::Show() {
  FollowSize();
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
    // Light cells reverse, dark ones plain, so that a light bar stands out.
    if (bg == 7) attributes |= A_REVERSE;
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

Key CursesTerminal::NextKey() {
  while (true) {
    Show();
    if (KeyReady()) return *decoder_.Next();
    ReadInput(-1);
  }
}

bool CursesTerminal::NextKeyWithin(double seconds) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
  // The input already there is read even when no time is left.
  for (bool looked = false;; looked = true) {
    Show();
    if (KeyReady()) return true;
    const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
    if (looked && left <= 0) return false;
    ReadInput(static_cast<int>(std::max<decltype(left)>(left, 0)));
  }
}

void CursesTerminal::ReadInput(int waitMs) {
  if (!ReadBytes(waitMs)) return;
  while (decoder_.Incomplete()) {
    if (!ReadBytes(kEscDelayMs)) decoder_.Flush();
  }
}

bool CursesTerminal::ReadBytes(int waitMs) {
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
  const int ready = poll(waits, 2, waitMs);
  if (ready > 0 && waits[1].revents != 0) DrainWakePipe();
  if (ready <= 0 || waits[0].revents == 0) return false;
  char bytes[256];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  // The end of the input or a terminal that went away: as a hang-up.
  RestoreTerminalAndQuit(SIGHUP);
}
