// Building the Italian locale for tests.
#include "support/italian_locale.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;

// Runs localedef quietly; whether it worked is told by the files it leaves.
void RunLocaledef(const fs::path& output) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("localedef", "localedef", "-i", "it_IT", "-f", "UTF-8", output.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
}
}  // namespace

std::string ItalianLocalePath() {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  if (!binaryDir) throw std::runtime_error("MEVRA_BINARY_DIR is not set");
  const fs::path path = fs::path(binaryDir) / "locales";
  if (fs::exists(path / kItalianLocale / "LC_NUMERIC")) return path.string();

  // Built aside and moved into place whole, so that tests running at the same
  // time never see half a locale.
  fs::create_directories(path);
  std::string workName = (path / "build-XXXXXX").string();
  if (!mkdtemp(workName.data())) throw std::runtime_error("cannot make a directory in " + path.string());
  const fs::path work = workName;
  RunLocaledef(work / kItalianLocale);
  std::error_code ignored;
  if (fs::exists(work / kItalianLocale / "LC_NUMERIC")) fs::rename(work / kItalianLocale, path / kItalianLocale, ignored);
  fs::remove_all(work, ignored);
  if (!fs::exists(path / kItalianLocale / "LC_NUMERIC")) {
    throw std::runtime_error(std::string("cannot build the locale ") + kItalianLocale +
                             " with localedef (Debian package \"locales\")");
  }
  return path.string();
}
