// Records appended to files of lines so that a kill, a power cut or a
// failed write never harms the lines already there: each record goes out in
// one write and is synced before the call returns, and an append that fails
// is taken back before the failure is told, so that trying again never
// writes a record twice.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

// Whole lines, each ended by CR LF, for one file. A new or empty file gets
// header first, in the same write. A file whose last line was cut short gets
// its line end first, so that the record never joins it.
struct Appendix {
  std::filesystem::path path;
  std::string_view header;
  std::string_view record;
};

struct AppendFault {
  std::size_t which = 0;  // the appendix that could not be written
  int error = 0;          // the system's error
};

// Appends each record to its file, in order. When one cannot be written, it
// and every one appended before it are taken back: each file cut back to the
// length it had, or removed when the append made it. Nothing when all are
// written and synced.
std::optional<AppendFault> AppendRecords(std::span<const Appendix> appendices);
