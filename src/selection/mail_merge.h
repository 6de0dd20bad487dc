// "Disco": chosen fields of each record of the current selection written to
// a mail-merge data file, one line per record, fields between commas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Program;

// The unpacked record's line: the record number and a comma when field 0 is
// picked, then the picked fields' stored texts between commas, then CR LF.
std::string MailMergeLine(const Program& program, int32_t n);
// Whether the name is one of the program's own files (the archive's, the
// engine's, the diary's, the print file, the lock) or leads out of the data
// directory, which the mail-merge file must not do.
bool IsEngineFileName(const Program& program, std::string_view name);
// The "Stampa su Disco" screen: the file's name, the fields, then the pass.
void WriteMailMerge(Program& program);
