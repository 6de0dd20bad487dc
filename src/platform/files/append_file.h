// Records appended to a file of lines so that a kill or a power cut never
// harms the lines already there: each record goes out in one write and is
// synced before the call returns.
#pragma once

#include <filesystem>
#include <string_view>

// Appends record (whole lines, each ended by CR LF) to path. A new or empty
// file gets header first, in the same write. A file whose last line was cut
// short gets its line end first, so that the record never joins it. Returns
// 0, or the system error that stopped the append; a record cut short by a
// failure is left for the next append to close in the same way.
int AppendRecord(const std::filesystem::path& path, std::string_view header, std::string_view record);
