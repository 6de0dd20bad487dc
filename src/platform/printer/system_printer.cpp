// The real line printer: a job is kept in memory until it ends, then written
// to its file or command in one go. A command has a time limit and a process
// group of its own, led by a watcher that ends it if the program dies, so
// that none of its processes outlives the job, the time limit or the program.
#include "platform/printer/system_printer.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/cp437.h"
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

// Whether the command ended before the deadline. It is left unreaped, so
// that its process group cannot pass to another process before it is killed.
bool EndsInTime(pid_t child, SteadyClock::time_point deadline) {
  for (;;) {
    siginfo_t info{};
    const int waited = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == child) return true;
    if (waited != 0 && errno != EINTR) return true;  // nothing to wait for: its status will say so
    if (SteadyClock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A process that leads the print command's group and ends the whole group
// when the program dies, however it dies: the kernel tells it then
// (PR_SET_PDEATHSIG), so that even a program killed with SIGKILL leaves no
// process of a job behind. Its process id, or -1 when it cannot be started.
pid_t StartGroupWatcher() {
  const pid_t program = getpid();
  const pid_t watcher = fork();
  if (watcher > 0) setpgid(watcher, watcher);
  if (watcher != 0) return watcher;
  // Only calls that are safe in the child of a program with threads.
  setpgid(0, 0);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);
  close_range(0, ~0U, 0);
  prctl(PR_SET_PDEATHSIG, SIGUSR1);
  // A program that died before the request above is not told of again.
  if (getppid() == program) {
    sigset_t told;
    sigemptyset(&told);
    sigaddset(&told, SIGUSR1);
    int signalNumber = 0;
    while (sigwait(&told, &signalNumber) != 0) {
    }
  }
  kill(0, SIGKILL);
  _exit(0);
}

void Reap(pid_t process) {
  while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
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
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  CommandWatch watch;
  // The command reads the job on its input; what it writes would spoil the
  // screen, so it goes nowhere. It runs in the data directory, in the
  // watcher's process group (or one of its own, without a watcher), with the
  // signals as a new program has them.
  const pid_t watcher = StartGroupWatcher();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, dataDir_.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, watcher > 0 ? watcher : 0);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  for (const int signalNumber : kQuitSignals) sigaddset(&signals, signalNumber);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &signals);

  const std::string command = setting_.substr(1);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  const int spawnError =
      posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  const pid_t group = watcher > 0 ? watcher : child;
  watch.Started(spawnError == 0 ? group : 0);
  if (spawnError != 0) {
    if (watcher > 0) {
      kill(watcher, SIGKILL);
      Reap(watcher);
    }
    close(pipeEnds[1]);
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  const auto deadline =
      SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(commandTimeLimit_));

  // A command that stops reading early must not end the program with SIGPIPE:
  // the signal is held back for this write and then discarded.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  const bool written = FeedCommand(pipeEnds[1], job_, deadline);
  close(pipeEnds[1]);
  const timespec noWait{};
  while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  // Whatever the command leaves in its group goes with it.
  const bool inTime = EndsInTime(child, deadline);
  kill(-group, SIGKILL);
  if (watcher > 0) Reap(watcher);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      message = "Esito del comando di stampa sconosciuto";
      return false;
    }
  }
  if (!inTime) {
    message = "Il comando di stampa non ha terminato entro " + SecondsText(commandTimeLimit_) + " secondi";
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
