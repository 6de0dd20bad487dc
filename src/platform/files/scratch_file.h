// An unnamed file in a directory, for what an operation must keep for a
// moment but need not hold in memory: having no name, nothing of it is
// left when the program ends, however it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

class ScratchFile {
 public:
  // Opens one in dir; IsOpen() is false where the directory's file system
  // cannot make a file without a name.
  explicit ScratchFile(const std::filesystem::path& dir);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  bool IsOpen() const { return fd_ >= 0; }
  // Adds the bytes at the end; a failure (a full disk) ends the program
  // with a message naming the directory.
  void Append(std::string_view bytes);
  // Exactly size bytes from offset, which earlier appends wrote.
  void ReadAt(uint64_t offset, char* destination, std::size_t size) const;

 private:
  [[noreturn]] void Fail(int error) const;

  int fd_ = -1;
  std::filesystem::path dir_;
};
