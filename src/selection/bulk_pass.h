// What "Calcolo", "Inserimento" and "Totalizza" share: the records of the
// current selection that the archive holds, and the pass that changes
// fields of each of them in place and writes them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Program;

// The record numbers of "SEL#A.QPK" in order, those below 1 or above
// recordCount left out.
std::vector<int32_t> SelectedRecordsInRange(const Program& program);
// Where field i (1 to fieldCount) lies in every record.
struct FieldPlace {
  std::size_t start = 0;
  std::size_t width = 0;
};
FieldPlace PlaceOfField(const Program& program, int i);
// For each selected record in range, in selection order: reads it into the
// record buffer, lets change rewrite fields there in place, and blanks the
// bytes after the last field (the last two). The records are written back
// in selection order, those that follow each other in the file together,
// a page of the file at a time, so that a pass cut short leaves the
// records before some point done and the others as they were, every one
// whole; a record listed twice is changed twice. Then makes the record
// file durable. A fault that ends the program says how many records of the
// selection were written and that the others were not.
void RewriteSelectedRecords(Program& program, const std::function<void(std::string& record)>& change);
