// The files the program keeps in its data directory, told apart from those
// a user names, so that an export, a page or a mail-merge file is never
// written over one of them.
#pragma once

#include <filesystem>
#include <string_view>

inline constexpr std::string_view kDiaryDaysFile = "DIARIO.CSV";
inline constexpr std::string_view kDiaryFoodsFile = "DIARIO-ALIMENTI.CSV";

// Whether name, case aside, is one of the program's own in its data
// directory: a .QPK file (descriptor, archive, selections, sort work files,
// word table), the lock, or a file of the diary.
bool IsOwnFileName(std::string_view name);
// Whether the file that path names, its links followed, is one of the
// program's own in dataDir.
bool IsOwnFileIn(const std::filesystem::path& path, const std::filesystem::path& dataDir);
