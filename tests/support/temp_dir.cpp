// Temporary directories for tests.
#include "support/temp_dir.h"

#include <stdexcept>
#include <unistd.h>

std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so pattern must be writable and afterwards holds the
  // created path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  return pattern;
}
