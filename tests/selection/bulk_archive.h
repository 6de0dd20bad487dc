// A small archive for the operations that rewrite records: a key text
// field, number fields of 2, 0 and free decimals, a 6-character number
// field and a digit-text field; records written as given.
#pragma once

#include <string>
#include <vector>

class Session;
struct Program;

// Fields: 1 Nome (text, 6, key), 2 Importo (number, 8, 2 decimals, totals),
// 3 Pezzi (number, 6, 0 decimals, totals), 4 Resa (number, 6, 0 decimals),
// 5 Libero (number, 14, free form), 6 Codice (digit text, 5).
inline constexpr int kBulkRecordLength = 47;
inline constexpr int kBulkBaseRecord = 10;

struct BulkRow {
  std::string nome, importo, pezzi, resa, libero, codice;
  std::string end = "\r\n";  // the record's last two bytes
};

// A record's 47 bytes: each field fitted to its width as given, then the end.
std::string BulkRecord(const BulkRow& row);
// Writes "Descrive.QPK" and "CONTI.QPK" with the rows as records 1 to n; the
// counters say recordCount records (the rows beyond it are stale data),
// updatedCount 7 and otherUpdatedCount 3.
void WriteBulkArchive(const Session& s, const std::vector<BulkRow>& rows, int recordCount);
// The record file's data records 1 to rows, as bytes.
std::string BulkRecords(const Session& s, int rows);
// Loads the descriptor and opens the archive, for an operation to run on.
void OpenBulkArchive(Program& program);
