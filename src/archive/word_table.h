// The table of everyday words shipped beside the food archive: a word a
// person types for a food whose name does not begin with it ("MANZO"), the
// archive's food it stands for, or, for a food the archive leaves out, the
// reason shown instead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The table's file in the data directory: one row per word, comma-separated
// (word, food, reason), code page 437, rows ended by CR LF.
inline constexpr const char* kWordTableFileName = "PAROLE.QPK";

struct EverydayWord {
  std::string word;    // as written; compared as a typed name is
  std::string food;    // a name of the archive; empty for a food left out
  std::string reason;  // why it is left out, when food is empty
};

// The rows of the table in dataDir; none when it is missing or cannot be
// read, so that an archive without it works as before. A row without a word,
// or with neither a food nor a reason, is skipped.
std::vector<EverydayWord> ReadWordTable(const std::filesystem::path& dataDir);

// The table's text as ReadWordTable reads it.
std::string WordTableText(const std::vector<EverydayWord>& words);
