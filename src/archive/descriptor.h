// Reading the archive's descriptor: a text file of items separated by
// commas or line ends, checked so that a bad file gets a clear message.
#pragma once

#include <filesystem>
#include <string>

#include "core/archive_records.h"

struct Program;

// Reads the descriptor file of the data directory into program.descriptor.
void LoadDescriptor(Program& program, const std::string& fileName);
// The descriptor file of the directory, read without the program around it.
ArchiveDescriptor ReadDescriptor(const std::filesystem::path& dataDir, const std::string& fileName);
// The descriptor that a file's text holds; a bad text ends the program with
// a message that names the file, the item and the fault.
ArchiveDescriptor ParseDescriptor(const std::string& text, const std::string& fileName);
// The record file in dir: the descriptor's archive name followed by ".QPK".
std::filesystem::path RecordFilePath(const std::filesystem::path& dir, const ArchiveDescriptor& descriptor);
// The record file that the descriptor of the archive shipped in dir names.
std::filesystem::path ShippedRecordFilePath(const std::filesystem::path& dir);
