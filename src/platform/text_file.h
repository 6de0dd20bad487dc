// Text files read whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing when it does not exist. A file that exists
// but cannot be read ends the program with a message naming it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
