// Runs the built program in a private tmux server, types keys into it and
// reads its screen back; each wait gives up after the tests' patience, so
// that no test can hang.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct Food;

class TmuxDriver {
 public:
  struct Options {
    int width = 80;
    int height = 25;
    // Shell commands run after the program in the same pane, e.g. to report
    // its status and the terminal's modes; empty: the program is the pane.
    std::string after{};
    // The program's TERM; empty: tmux's own (tmux-256color).
    std::string term{};
    // More settings of the program's environment, applied after the
    // driver's own (LANG and LC_ALL C.UTF-8, MEVRA_SOUND=0, MEVRA_DATA the
    // test's directory), so they can override or unset them:
    // {"LANG=it_IT.UTF-8"}, {"-u", "MEVRA_DATA"}.
    std::vector<std::string> env{};
    // The program to run; empty: the built mevra.
    std::string program{};
  };

  // Starts the program in a fresh directory holding the foods' archive (no
  // archive at all when foods is empty), its data directory and its working
  // directory.
  TmuxDriver(const std::vector<Food>& foods, const Options& options);
  ~TmuxDriver();
  TmuxDriver(const TmuxDriver&) = delete;
  TmuxDriver& operator=(const TmuxDriver&) = delete;

  // Key names as tmux knows them ("Down", "Escape", "F"); each Escape is
  // followed by a pause longer than the program's Esc delay.
  void Keys(const std::vector<std::string>& keys);
  // Bytes sent to the program as they are, in one write.
  void Bytes(const std::string& bytes);
  // The pane's text; with colours, the escape sequences of its attributes too.
  std::string Screen(bool colours = false);
  // Waits until the screen holds the text; false after the time limit.
  bool WaitFor(const std::string& text, bool colours = false);
  // Waits until the text has left the screen.
  bool WaitForGone(const std::string& text);
  // Waits until the program has taken over the terminal (alternate screen on).
  bool WaitForStart();
  // Waits until the program has read every byte that has reached its terminal.
  bool WaitForInputTaken();
  // A tmux format of the pane, such as "#{alternate_on}".
  std::string Format(const std::string& format);
  void Resize(int width, int height);
  // The process id of the program itself.
  int ProgramPid();
  // From now on, every byte the program writes to the terminal is added to
  // the file as it comes (tmux's pipe-pane).
  void RecordOutput(const std::filesystem::path& file);

  std::filesystem::path dir;

 private:
  std::string Tmux(const std::vector<std::string>& args);
  template <typename Ready>
  bool WaitUntil(Ready ready);

  std::string socket_;
};

// The main menu's descriptions of its first three items: where the bar stands.
inline constexpr const char* kFirstDescription = "Azzera valori attuali per un nuovo calcolo";
inline constexpr const char* kSecondDescription = "Inserisci le caratteristiche individuali";
inline constexpr const char* kThirdDescription = "Apporto calorico degli alimenti nelle 24 ore";

// Skips the opening credits with a key and waits for the main menu.
void ReachMainMenu(TmuxDriver& t);
// Row r (from 1) of a captured screen; "" past its end.
std::string Row(const std::string& screen, int r);
void Pause(int milliseconds);
// Types the keys, then waits for the text to be shown; a failure names the keys.
void Step(TmuxDriver& t, const std::vector<std::string>& keys, const std::string& shown);
// A file's bytes as they are ("" when it is missing).
std::string FileText(const std::filesystem::path& path);
// The printable characters of bytes sent to a terminal, without the control
// sequences and blanks between them: text drawn a cell at a time reads whole.
std::string PrintedLetters(const std::string& bytes);

// Run after the program (Options::after): its exit status and whether the
// terminal is back in line mode, e.g. "status 0 icanon echo", at the start
// of a row even when a killed program left the terminal without carriage
// returns at line ends; the pane then stays open so its modes can be read.
inline constexpr const char* kReportExit =
    "printf '\\rstatus %s %s\\n' \"$?\" \"$(stty -a | grep -o -w -e '-*icanon' -e '-*echo' | tr '\\n' ' ')\"; exec sleep 60";

// The terminal as a shell expects it: main screen, cursor shown, keypad normal.
inline void ExpectTerminalRestored(TmuxDriver& t) {
  EXPECT_EQ(t.Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0");
}
