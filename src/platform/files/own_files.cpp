// The program's own files in its data directory.
#include "platform/files/own_files.h"

#include <string>

#include "platform/files/data_dir_lock.h"
#include "platform/files/named_file.h"
#include "platform/text.h"

bool IsOwnFileName(std::string_view name) {
  const std::string upper = UpperCase(std::string(name));
  return upper.ends_with(".QPK") || upper == UpperCase(std::string(kDataDirLockName)) || upper == kDiaryDaysFile ||
         upper == kDiaryFoodsFile;
}

bool IsOwnFileIn(const std::filesystem::path& path, const std::filesystem::path& dataDir) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::absolute(NamedFileTarget(path), error);
  return !error && std::filesystem::equivalent(target.parent_path(), dataDir, error) &&
         IsOwnFileName(target.filename().string());
}
