// The archive to and from a spreadsheet on the command line, without the
// terminal: "--esporta FILE" and "--importa FILE" with their options.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct CsvCommand {
  bool import = false;  // else export
  std::string file;     // "-" exports to standard output
  char separator = ',';
  bool dryRun = false;  // an import that only reports
};

// Whether the argument is one of the export's or the import's options, so
// that the whole command line is theirs.
bool IsCsvOption(std::string_view arg);
// The command the arguments make, or nothing with why (UTF-8) in error.
std::optional<CsvCommand> ParseCsvCommand(const std::vector<std::string>& args, std::string& error);
// Runs the command on the data directory: the answer on out, faults on err,
// both in UTF-8. Returns the exit status, 0 or 1.
int RunCsvCommand(const CsvCommand& command, const std::filesystem::path& dataDir, std::ostream& out,
                  std::ostream& err);
// The whole of it from the command line: a bad one refused with status 2,
// then the data directory found as the program finds it, made from the
// shipped archive when it does not exist yet, and the command run.
int RunCsvCommandLine(const std::vector<std::string>& args, const std::filesystem::path& shippedArchive);
