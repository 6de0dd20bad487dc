// What "Calcolo", "Inserimento" and "Totalizza" share: the records of the
// current selection that the archive holds, and the pass that changes
// fields of each of them and writes them back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Program;

// The record numbers of "SEL#A.QPK" in order, those below 1 or above
// recordCount left out.
std::vector<int32_t> SelectedRecordsInRange(const Program& program);
// Rebuilds the record buffer from fieldValues 1 to fieldCount, blank-padded
// to recordLength (the last two bytes become blanks), and writes it as record n.
void RewriteRecord(Program& program, int32_t n);
// For each selected record in range: reads and unpacks it, lets change set
// its fieldValues, and rewrites it; then makes the record file durable.
void RewriteSelectedRecords(Program& program, const std::function<void(Program&)>& change);
