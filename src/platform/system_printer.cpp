// The real line printer: a job is kept in memory until it ends, then written
// to its file or command in one go.
#include "platform/system_printer.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "platform/text_file.h"

extern char** environ;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

SystemPrinter::SystemPrinter(std::filesystem::path dataDir, std::string setting)
    : dataDir_(std::move(dataDir)), setting_(std::move(setting)) {}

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
  const std::filesystem::path path = dataDir_ / (setting_.empty() ? "STAMPA.PRN" : setting_);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  bool written = fd >= 0 && WriteAll(fd, job_);
  if (fd >= 0 && close(fd) != 0) written = false;
  if (!written) message = "Impossibile scrivere " + ShownFileName(path);
  return written;
}

bool SystemPrinter::PipeToCommand(std::string& message) const {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    message = "Impossibile avviare il comando di stampa";
    return false;
  }
  // The command reads the job on its input; what it writes would spoil the
  // screen, so it goes nowhere.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const std::string command = setting_.substr(1);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  const int spawnError =
      posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  if (spawnError != 0) {
    close(pipeEnds[1]);
    message = "Impossibile avviare il comando di stampa";
    return false;
  }

  // A command that stops reading early must not end the program with SIGPIPE:
  // the signal is held back for this write and then discarded.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const bool written = WriteAll(pipeEnds[1], job_) || errno == EPIPE;
  close(pipeEnds[1]);
  const timespec noWait{};
  while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      message = "Esito del comando di stampa sconosciuto";
      return false;
    }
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
