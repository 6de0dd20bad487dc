// The archive read whole from a data directory.
#include "archive/archive_snapshot.h"

#include <algorithm>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/files/text_file.h"

std::string ArchiveSnapshot::Record(int32_t n) const {
  const std::size_t length = static_cast<std::size_t>(descriptor.recordLength);
  const std::size_t start = static_cast<std::size_t>(n - 1) * length;
  std::string record = start < bytes.size() ? bytes.substr(start, length) : std::string();
  record.resize(length, ' ');
  return record;
}

ArchiveSnapshot ReadArchiveSnapshot(const std::filesystem::path& dataDir) {
  ArchiveSnapshot archive;
  archive.descriptor = ReadDescriptor(dataDir, kDescriptorFileName);
  const ArchiveDescriptor& descriptor = archive.descriptor;
  archive.recordPath = RecordFilePath(dataDir, descriptor);
  // Room for every record and the control records, and as much again for
  // whatever a file holds past them, which is kept as it is.
  const std::size_t fullSize = static_cast<std::size_t>(descriptor.baseRecord + 3) * descriptor.recordLength;
  archive.bytes = ReadWholeFile(archive.recordPath, 2 * fullSize).value_or("");
  archive.recordCount = std::clamp(ControlRecordCounter(archive.Record(descriptor.baseRecord + 2)), 0, descriptor.baseRecord);
  return archive;
}
