// The small archive for the rewriting operations.
#include "selection/bulk_archive.h"

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "support/session.h"

namespace {
// Builds a small archive on disk, a descriptor plus fixed-length records, and opens it in a
// Program. The data file holds the rows, blank records up to the base record, then three control
// records.
std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string ControlRecord(const std::string& text) { return Fit(text, kBulkRecordLength); }
}  // namespace

std::string BulkRecord(const BulkRow& row) {
  // The fields take 6 + 8 + 6 + 6 + 14 + 5 = 45 bytes, and row.end completes the record. These
  // widths must agree with the field lines of the descriptor.
  return Fit(row.nome, 6) + Fit(row.importo, 8) + Fit(row.pezzi, 6) + Fit(row.resa, 6) + Fit(row.libero, 14) +
         Fit(row.codice, 5) + row.end;
}

void WriteBulkArchive(const Session& s, const std::vector<BulkRow>& rows, int recordCount) {
  s.WriteFile("Descrive.QPK",
              "CONTI\r\n47\r\n10\r\n6\r\n"
              "Nome,6,0,1,0,0\r\nImporto,8,1,0,1,2\r\nPezzi,6,1,0,1,0\r\nResa,6,1,0,0,0\r\n"
              "Libero,14,1,0,0,-1\r\nCodice,5,2,0,0,0\r\n");
  std::string records;
  for (const BulkRow& row : rows) records += BulkRecord(row);
  // Fills up to kBulkBaseRecord records, so the control records start at the same place however
  // few rows are given.
  for (std::size_t n = rows.size(); n < kBulkBaseRecord; ++n) records += std::string(kBulkRecordLength, ' ');
  const std::string count = std::to_string(recordCount);
  records += ControlRecord(std::string(kBulkRecordLength - 2, ' ') + " 7") +
             ControlRecord(std::string(kBulkRecordLength - 1 - count.size(), ' ') + " " + count) +
             ControlRecord(" 3");
  s.WriteFile("CONTI.QPK", records);
}

std::string BulkRecords(const Session& s, int rows) {
  return s.ReadFile("CONTI.QPK").substr(0, static_cast<std::size_t>(rows) * kBulkRecordLength);
}

void OpenBulkArchive(Program& program) {
  // The descriptor is loaded before the archive it describes is opened.
  LoadDescriptor(program, "Descrive.QPK");
  OpenArchive(program);
}
