// A fresh directory under the system's temporary directory, for one test's files.
#pragma once

#include <filesystem>
#include <string>

// Makes "<prefix>-XXXXXX" with a unique ending; throws when it cannot.
std::filesystem::path MakeTempDir(const std::string& prefix);
