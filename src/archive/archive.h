// The open archive: the record file's control records with the counters,
// and the reading, writing and splitting of records through the one record
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive_records.h"

struct Program;

// Opens the record file (once) and reads the three control records.
void OpenArchive(Program& program);
void ReadRecord(Program& program, int32_t n);
void WriteRecord(Program& program, int32_t n);
// Records first, first + 1, ... from records, recordLength bytes each, as
// few calls as keep every record whole (RecordFile::WriteRun); written grows
// by each record once it is written.
void WriteRecords(Program& program, int32_t first, std::string_view records, std::size_t& written);
void UnpackRecord(Program& program);
// Where field i (1 to fieldCount; fieldCount + 1 for the end of the fields)
// starts in every record, from 0.
std::size_t FieldStart(const ArchiveDescriptor& descriptor, int i);
// Field i (1 to fieldCount) of the record in the buffer, as UnpackRecord
// would set fieldValues[i], for a pass that looks at one field of every
// record: a view into the record buffer, good until it is next read, when
// the record holds the field whole; else fieldValues[i], set so.
std::string_view FieldText(Program& program, int i);
// For k = 0, 1, ... in turn: record numbers[k] into the record buffer, as
// ReadRecord reads it, then visit(k); a visit that returns false ends the
// pass. The records are read ahead a stretch of the list at a time, in
// record order, so that a pass over a selection in any order reads the
// record file forward in big blocks; so a visit must not write records.
void ReadEachRecord(Program& program, const std::vector<int32_t>& numbers,
                    const std::function<bool(std::size_t k)>& visit);
// The same for a pass that files what it reads by k and so needs no order:
// each stretch is visited in record order, no copy of its records held.
void ReadEachRecordInFileOrder(Program& program, const std::vector<int32_t>& numbers,
                               const std::function<bool(std::size_t k)>& visit);
// For k = 0, 1, ... in turn: field i (1 to fieldCount) of record
// numbers[k], as FieldText gives it, to visit; read as
// ReadEachRecordInFileOrder reads, a few thousand at a time, only the
// field's texts held. A visit that returns false ends the pass.
void ReadEachFieldText(Program& program, const std::vector<int32_t>& numbers, int i,
                       const std::function<bool(std::size_t k, std::string_view text)>& visit);
void WriteControlRecord(Program& program, int k, int32_t value, bool rightAligned);
// The counter that control record 1 or 2 holds: the number the whole record
// reads as, rounded; 0 when it is 32000 or more.
int32_t ControlRecordCounter(std::string_view record);
// A counter as its control record holds it: a minus or a blank, then the
// digits, right- or left-aligned in length characters.
std::string ControlRecordText(int32_t value, std::size_t length, bool rightAligned);
// Makes the record file durable and closes it, at the end of the program.
void CloseArchive(Program& program);
