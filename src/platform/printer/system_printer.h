// The real line printer: each job appended in UTF-8 to a file of the data
// directory, or piped to a command of the system that has a time limit to
// take it and end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"

class SystemPrinter : public Printer {
 public:
  // Seconds a print command has to take its job and end.
  static constexpr double kCommandTimeLimit = 10;

  // setting: empty for the file STAMPA.PRN of dataDir; "|command" to pipe
  // each job to the command (run by /bin/sh in dataDir, in a process group
  // of its own that ends with the job or with the program);
  // any other text names the file to append to, relative to dataDir.
  SystemPrinter(std::filesystem::path dataDir, std::string setting, double commandTimeLimit = kCommandTimeLimit);

  void SetWidth(int columns) override;
  void PrintLine(std::string_view text) override;
  void Control(int code) override;
  bool EndJob(std::string& message) override;

 private:
  bool AppendToFile(std::string& message) const;
  bool PipeToCommand(std::string& message) const;

  std::filesystem::path dataDir_;
  std::string setting_;
  double commandTimeLimit_;
  std::size_t width_ = 80;
  std::string job_;  // the job so far, UTF-8 with line ends
};
