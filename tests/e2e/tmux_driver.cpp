// The tmux driver of the real-terminal tests.
#include "e2e/tmux_driver.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/process.h"
#include "support/food_archive.h"
#include "support/patience.h"
#include "support/temp_dir.h"

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(50);
// Well beyond the program's Esc delay, counted from when it has read the Esc.
constexpr auto kAfterEscape = std::chrono::milliseconds(150);

std::string ProgramPath() {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  if (!binaryDir) throw std::runtime_error("MEVRA_BINARY_DIR is not set");
  return std::string(binaryDir) + "/mevra";
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

TmuxDriver::TmuxDriver(const std::vector<Food>& foods, const Options& options)
    : dir(MakeTempDir("mevra-e2e")), socket_(dir.filename().string()) {
  std::string run;
  // A constructor that throws gets no destructor call, so the directory has to be removed here.
  try {
    // env(1) takes its -u options before any setting, so they go first and
    // the driver's own settings that they unset are left out.
    std::vector<std::string> unset, settings = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "MEVRA_SOUND=0",
                                                 "MEVRA_DATA=" + dir.string()};
    if (!options.term.empty()) settings.push_back("TERM=" + options.term);
    // {"-u", "MEVRA_DATA"} puts the name in unset and drops the driver's own MEVRA_DATA= setting;
    // a setting of that name listed later is still applied.
    for (std::size_t i = 0; i < options.env.size(); ++i) {
      if (options.env[i] == "-u" && i + 1 < options.env.size()) {
        const std::string& name = options.env[++i];
        unset.push_back(name);
        std::erase_if(settings, [&name](const std::string& setting) { return setting.starts_with(name + "="); });
      } else {
        settings.push_back(options.env[i]);
      }
    }
    // A shell reads this line, so each part stands in single quotes and must not contain one
    // itself.
    run = "env";
    for (const auto& name : unset) run += " -u '" + name + "'";
    for (const auto& setting : settings) run += " '" + setting + "'";
    run += " '" + (options.program.empty() ? ProgramPath() : options.program) + "'";
    if (!foods.empty()) WriteFoodArchive(dir, foods);
  } catch (...) {
    std::filesystem::remove_all(dir);
    throw;
  }
  // exec puts the program in the shell's place, so the pane's process id is the program's; with
  // commands to follow, the shell has to stay and run them.
  const std::string command = options.after.empty() ? "exec " + run : run + "; " + options.after;
  // The ";" arguments join several tmux commands in one call. The options come before new-session
  // so that they hold for its pane: remain-on-exit keeps the screen readable even if the program
  // ends at once.
  Tmux({"start-server", ";", "set", "-g", "default-terminal", "tmux-256color", ";", "set", "-g", "escape-time",
        "0", ";", "set", "-g", "remain-on-exit", "on", ";", "new-session", "-d", "-s", "mevra", "-x",
        std::to_string(options.width), "-y", std::to_string(options.height), "-c", dir.string(), command});
}

TmuxDriver::~TmuxDriver() {
  // Only a running server can tell its socket path, so this comes before kill-server.
  const std::string socketPath = Trimmed(Tmux({"display-message", "-p", "#{socket_path}"}));
  Tmux({"kill-server"});
  std::error_code ignored;
  if (!socketPath.empty()) std::filesystem::remove(socketPath, ignored);
  std::filesystem::remove_all(dir, ignored);
}

std::string TmuxDriver::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  command.insert(command.end(), args.begin(), args.end());
  return RunProcess(command).out;
}

template <typename Ready>
bool TmuxDriver::WaitUntil(Ready ready) {
  return Eventually(ready, kPollStep);
}

void TmuxDriver::Keys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    Tmux({"send-keys", "-t", "mevra", key});
    if (key != "Escape") continue;
    // However slow the machine, the key after it must come later than the
    // Esc delay after the program has read it, or the two make Alt+key.
    WaitForInputTaken();
    std::this_thread::sleep_for(kAfterEscape);
  }
}

bool TmuxDriver::WaitForInputTaken() {
  const std::string terminal = Format("#{pane_tty}");
  const int fd = open(terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = Eventually([fd] {
    int waiting = 0;
    return ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
  });
  close(fd);
  return taken;
}

void TmuxDriver::Bytes(const std::string& bytes) {
  std::vector<std::string> command = {"send-keys", "-t", "mevra", "-H"};
  constexpr char kHex[] = "0123456789abcdef";
  // Esc is 27: 27 >> 4 is 1 and 27 & 15 is 11, which gives "1b". The unsigned type keeps bytes
  // from 128 up from becoming negative indexes.
  for (const unsigned char byte : bytes) command.push_back({kHex[byte >> 4], kHex[byte & 15]});
  Tmux(command);
}

std::string TmuxDriver::Screen(bool colours) {
  if (colours) return Tmux({"capture-pane", "-p", "-e", "-t", "mevra"});
  return Tmux({"capture-pane", "-p", "-t", "mevra"});
}

bool TmuxDriver::WaitFor(const std::string& text, bool colours) {
  return WaitUntil([&] { return Screen(colours).find(text) != std::string::npos; });
}

bool TmuxDriver::WaitForGone(const std::string& text) {
  // This also holds at once for a text that has not been drawn yet, so wait for it to appear
  // first.
  return WaitUntil([&] { return Screen().find(text) == std::string::npos; });
}

bool TmuxDriver::WaitForStart() {
  return WaitUntil([&] { return Format("#{alternate_on}") == "1"; });
}

std::string TmuxDriver::Format(const std::string& format) {
  return Trimmed(Tmux({"display-message", "-p", "-t", "mevra", format}));
}

void TmuxDriver::RecordOutput(const std::filesystem::path& file) {
  // With -o, tmux closes a pipe that is already open and starts no other, so a second call would
  // end the recording.
  Tmux({"pipe-pane", "-o", "-t", "mevra", "cat >> '" + file.string() + "'"});
}

void TmuxDriver::Resize(int width, int height) {
  Tmux({"resize-window", "-t", "mevra", "-x", std::to_string(width), "-y", std::to_string(height)});
}

int TmuxDriver::ProgramPid() {
  const std::string pane = Format("#{pane_pid}");
  // With commands after the program, the pane is the shell and the program its child.
  std::ifstream children("/proc/" + pane + "/task/" + pane + "/children");
  int child = 0;
  if (children >> child) return child;
  return std::stoi(pane);
}

void ReachMainMenu(TmuxDriver& t) {
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
}

std::string Row(const std::string& screen, int r) {
  std::size_t start = 0;
  for (int i = 1; i < r && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return screen.substr(start, screen.find('\n', start) - start);
}

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void Step(TmuxDriver& t, const std::vector<std::string>& keys, const std::string& shown) {
  t.Keys(keys);
  std::string named;
  for (const auto& key : keys) named += key + " ";
  // A text that was on the screen before the keys passes at once; choose one that only the keys
  // can bring up.
  ASSERT_TRUE(t.WaitFor(shown)) << named << "\n" << t.Screen();
}

std::string FileText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::string PrintedLetters(const std::string& bytes) {
  std::string letters;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\033' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // The loop has no body: it stops on the sequence's final byte, which the outer ++i then
      // passes. In "\033[1;5HA B" it stops on "H", and "AB" is kept.
      for (i += 2; i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E); ++i) {
      }
    } else if (bytes[i] == '\033') {
      ++i;  // Esc and one character: a charset, a keypad mode
    } else if (bytes[i] > ' ') {
      letters += bytes[i];
    }
  }
  return letters;
}
