// The real line printer: a job is kept in memory until it ends, then written
// to its file or command in one go. A command has a time limit and a process
// group of its own, led by a watcher that starts it and ends the group if the
// program dies, so that none of its processes outlives the job, the time
// limit or the program.
#include "platform/printer/system_printer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <iterator>
#include <utility>

#include "platform/cp437.h"
#include "platform/files/descriptor_io.h"
#include "platform/files/named_file.h"
#include "platform/files/text_file.h"
#include "platform/settings.h"

extern char** environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

// The signals that end the program; while a command runs, each first ends
// the command's process group and then does what it did before.
constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
struct sigaction gActionsBefore[std::size(kQuitSignals)];
// The command's process group, or kStarting while the command is being
// started and its group is not known yet: a quit signal then waits in
// gQuitWaiting until it is.
constexpr pid_t kStarting = -1;
std::atomic<pid_t> gCommandGroup{0};
std::atomic<int> gQuitWaiting{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used by a signal handler");

void PassOn(int signalNumber) {
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
    if (kQuitSignals[i] != signalNumber) continue;
    const auto before = gActionsBefore[i].sa_handler;
    if (before == SIG_IGN) return;
    if (before != SIG_DFL) return before(signalNumber);
    // The default action, once this handler has returned.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
  }
}

extern "C" void EndCommandThenQuit(int signalNumber) {
  if (gCommandGroup == kStarting) {
    gQuitWaiting = signalNumber;
    if (gCommandGroup == kStarting) return;
  }
  if (const pid_t group = gCommandGroup; group > 0) kill(-group, SIGKILL);
  PassOn(signalNumber);
}

// The quit signals taken over for as long as a print command may run.
class CommandWatch {
 public:
  CommandWatch() {
    gQuitWaiting = 0;
    gCommandGroup = kStarting;
    struct sigaction action {};
    action.sa_handler = EndCommandThenQuit;
    sigfillset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &gActionsBefore[i]);
  }
  ~CommandWatch() {
    gCommandGroup = 0;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &gActionsBefore[i], nullptr);
  }
  CommandWatch(const CommandWatch&) = delete;
  CommandWatch& operator=(const CommandWatch&) = delete;

  // The command has been started (group 0: it could not be); a quit signal
  // that came meanwhile takes effect now.
  void Started(pid_t group) {
    gCommandGroup = group;
    if (const int waiting = gQuitWaiting.exchange(0)) raise(waiting);
  }
};

int MillisecondsLeft(SteadyClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 1000));
}

// Writes the job into the command's input (not blocking) until it is all
// written, the command stops reading, or the deadline passes; false only
// when the pipe fails.
bool FeedCommand(int fd, std::string_view bytes, SteadyClock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EPIPE) return true;  // its exit status tells whether it printed
    if (errno != EAGAIN) return false;
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return true;  // the wait for its end says it is late
    pollfd output{fd, POLLOUT, 0};
    poll(&output, 1, left);
  }
  return true;
}

// What the command is started with, made ready before the fork: the child of
// a program with threads may only make calls that are safe in a signal
// handler, so nothing is built there.
struct CommandLaunch {
  const char* directory;
  const char* const* argv;
  int jobInput;      // the read end of the job's pipe
  int statusOutput;  // the write end of the pipe that tells how the command ended
};

// In the command's process: the job on its input, its output nowhere (it
// would spoil the screen) like the watcher's standard error, which is
// /dev/null, the data directory, the signals as a new program has them. A failure before the command runs is told on failureOutput,
// which the start closes.
[[noreturn]] void RunCommand(const char* directory, const char* const* argv, int failureOutput) {
  if (dup2(STDERR_FILENO, STDOUT_FILENO) >= 0 && chdir(directory) == 0) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) sigaction(signalNumber, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve("/bin/sh", const_cast<char* const*>(argv), environ);
  }
  const int error = errno;
  WriteAll(failureOutput, {reinterpret_cast<const char*>(&error), sizeof error});
  _exit(127);
}

// The process that leads the print command's group. It asks the kernel to
// tell it when the program dies, however it dies (PR_SET_PDEATHSIG), and
// only then starts the command as its own child: so the command is in the
// group before the watcher can hear of the death, and the whole group ends
// with the program, even one killed with SIGKILL. It tells the program the
// command's wait status, and stays to hold the group until the program ends
// it. It ends without telling anything when the command cannot be started.
[[noreturn]] void WatchCommand(pid_t program, const CommandLaunch& launch) {
  setpgid(0, 0);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &byDefault, nullptr);  // an ignored SIGCHLD would reap the command unseen
  prctl(PR_SET_PDEATHSIG, SIGUSR1);
  // A program that died before the request above is not told of again.
  if (getppid() != program) {
    kill(0, SIGKILL);
    _exit(1);
  }
  // Only the job's input, the status output and /dev/null stay open here:
  // the program's files (its lock among them) must not outlive it.
  if (dup2(launch.jobInput, STDIN_FILENO) < 0 || dup2(launch.statusOutput, STDOUT_FILENO) < 0) _exit(1);
  close_range(STDERR_FILENO, ~0U, 0);
  int startFailure[2];
  if (open("/dev/null", O_WRONLY) != STDERR_FILENO || pipe2(startFailure, O_CLOEXEC) != 0) _exit(1);
  const pid_t command = fork();
  if (command == 0) RunCommand(launch.directory, launch.argv, startFailure[1]);
  close(startFailure[1]);
  int error = 0;
  // The command alone reads the job, so that its end tells the program so.
  close(STDIN_FILENO);
  if (command < 0 || read(startFailure[0], &error, sizeof error) > 0) _exit(1);
  close(startFailure[0]);

  sigset_t told;
  sigemptyset(&told);
  sigaddset(&told, SIGUSR1);
  sigaddset(&told, SIGCHLD);
  for (;;) {
    int signalNumber = 0;
    if (sigwait(&told, &signalNumber) != 0) continue;
    if (signalNumber == SIGUSR1) break;
    int status = 0;
    if (waitpid(command, &status, WNOHANG) != command) continue;
    WriteAll(STDOUT_FILENO, {reinterpret_cast<const char*>(&status), sizeof status});
    close(STDOUT_FILENO);
    sigdelset(&told, SIGCHLD);
  }
  kill(0, SIGKILL);
  _exit(0);
}

// How a print command ended, as its watcher tells it.
enum class CommandEnd { kEnded, kLate, kUntold };

// Waits for the watcher to tell the command's wait status, until the deadline.
CommandEnd AwaitCommandEnd(int statusInput, SteadyClock::time_point deadline, int& status) {
  for (;;) {
    pollfd told{statusInput, POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    const int ready = poll(&told, 1, left);
    if (ready < 0 && errno != EINTR) return CommandEnd::kUntold;
    if (ready > 0) {
      const ssize_t got = read(statusInput, &status, sizeof status);
      if (got < 0 && errno == EINTR) continue;
      return got == sizeof status ? CommandEnd::kEnded : CommandEnd::kUntold;
    }
    if (ready == 0 && left == 0) return CommandEnd::kLate;
  }
}

std::string SecondsText(double seconds) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, seconds).ptr);
}

}  // namespace

SystemPrinter::SystemPrinter(std::filesystem::path dataDir, std::string setting, double commandTimeLimit)
    : dataDir_(std::move(dataDir)), setting_(std::move(setting)), commandTimeLimit_(commandTimeLimit) {}

void SystemPrinter::SetWidth(int columns) { width_ = static_cast<std::size_t>(std::max(columns, 1)); }

void SystemPrinter::PrintLine(std::string_view text) {
  // A line wider than the printer goes on on the next printer line.
  do {
    const std::string_view part = text.substr(0, width_);
    job_ += cp437::ToUtf8(part);
    job_ += '\n';
    text.remove_prefix(part.size());
  } while (!text.empty());
}

void SystemPrinter::Control(int code) { job_ += static_cast<char>(code); }

bool SystemPrinter::EndJob(std::string& message) {
  if (job_.empty()) return true;
  const bool printed = setting_.starts_with('|') ? PipeToCommand(message) : AppendToFile(message);
  job_.clear();
  return printed;
}

bool SystemPrinter::AppendToFile(std::string& message) const {
  const std::string name = PrintFileName(setting_);
  const int error = WriteNamedFile(dataDir_ / name, job_, NamedWrite::kAppend);
  if (error) message = WriteFaultMessage(cp437::FromUtf8(name), error);
  return error == 0;
}

bool SystemPrinter::PipeToCommand(std::string& message) const {
  int jobPipe[2], statusPipe[2];
  if (pipe2(jobPipe, O_CLOEXEC) != 0) {
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  if (pipe2(statusPipe, O_CLOEXEC) != 0) {
    close(jobPipe[0]);
    close(jobPipe[1]);
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  const std::string command = setting_.substr(1);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  const CommandLaunch launch{dataDir_.c_str(), argv, jobPipe[0], statusPipe[1]};
  CommandWatch watch;
  const pid_t program = getpid();
  const pid_t group = fork();
  if (group == 0) WatchCommand(program, launch);
  if (group > 0) setpgid(group, group);
  watch.Started(group > 0 ? group : 0);
  close(jobPipe[0]);
  close(statusPipe[1]);
  if (group < 0) {
    close(jobPipe[1]);
    close(statusPipe[0]);
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  const auto deadline =
      SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(commandTimeLimit_));

  bool written = false;
  {
    // A command that stops reading early must not end the program.
    const PipeSignalHeldBack held;
    fcntl(jobPipe[1], F_SETFL, O_NONBLOCK);
    written = FeedCommand(jobPipe[1], job_, deadline);
    close(jobPipe[1]);
  }

  int status = 0;
  const CommandEnd end = AwaitCommandEnd(statusPipe[0], deadline, status);
  close(statusPipe[0]);
  // Whatever the command leaves in its group goes with it.
  kill(-group, SIGKILL);
  int watcherStatus = 0;
  while (waitpid(group, &watcherStatus, 0) < 0 && errno == EINTR) {
  }
  if (end == CommandEnd::kLate) {
    message = "Il comando di stampa non ha terminato entro " + SecondsText(commandTimeLimit_) + " secondi";
    return false;
  }
  if (end == CommandEnd::kUntold) {
    // A watcher that ended by itself could not start the command.
    message = WIFEXITED(watcherStatus) ? "Impossibile avviare il comando di stampa" : "Esito del comando di stampa sconosciuto";
    return false;
  }
  if (!WIFEXITED(status)) {
    message = "Il comando di stampa si è interrotto"_cp;
    return false;
  }
  if (WEXITSTATUS(status) == 127) {
    message = "Comando di stampa non trovato";
    return false;
  }
  if (WEXITSTATUS(status) != 0) {
    message = std::string("Il comando di stampa non è riuscito (codice "_cp) + std::to_string(WEXITSTATUS(status)) + ")";
    return false;
  }
  if (!written) message = "Impossibile inviare la stampa al comando";
  return written;
}
