// An error that ends the program: a file, disk or printer fault that no
// screen handles. The message (code page 437) is shown once the terminal
// has been restored, and the exit status is not 0.
#pragma once

#include <stdexcept>
#include <string>

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fatal(const std::string& message) { throw FatalError(message); }
