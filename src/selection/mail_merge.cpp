// "Disco".
#include "selection/mail_merge.h"

#include "archive/archive.h"
#include "core/program.h"
#include "platform/fatal.h"
#include "platform/files/named_file.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/listing_pass.h"

namespace {

bool SameName(std::string_view a, std::string_view b) { return UpperCase(std::string(a)) == UpperCase(std::string(b)); }

// Whether the name is a link whose chain ends in one of the data
// directory's own files or in its print file, which following it would replace.
bool LinksToEngineFile(const Program& program, const std::string& name) {
  const std::filesystem::path path = program.dataDir / name;
  if (IsOwnFileIn(path, program.dataDir)) return true;
  const std::string printed = PrintFileName(program.settings.printer);
  const std::filesystem::path target = NamedFileTarget(path);
  std::error_code error;
  return !printed.empty() && target != path && SameName(target.filename().string(), printed) &&
         std::filesystem::equivalent(target.parent_path(), program.dataDir, error);
}

// Writes the mail-merge file; a failure ends the program with a message
// naming the file as the user typed it.
void WriteMergeFile(const Program& program, const std::string& name, std::string_view lines) {
  if (const int error = WriteNamedFile(program.dataDir / name, lines, NamedWrite::kReplace)) {
    Fatal(WriteFaultMessage(name, error));
  }
}

// The file's name, until one is given that may be written: the default for
// an empty answer.
std::string AskFileName(Program& program, const std::string& defaultName) {
  TextScreen& screen = program.io.screen;
  while (true) {
    screen.Locate(screen.Row(), 5);
    const std::string answer = AskTextLine(program, "Nome file " + defaultName + " ");
    const std::string name = answer.empty() ? defaultName : answer;
    if (!IsEngineFileName(program, name) && !LinksToEngineFile(program, name)) return name;
    RefuseLine(program);
  }
}

// Field 0 is asked too, since MailMergeLine can put the record number at the start of the line.
void AskPicks(Program& program) {
  TextScreen& screen = program.io.screen;
  for (int i = 0; i <= program.descriptor.fieldCount; ++i) {
    screen.Color(1, 7);
    screen.Locate(screen.Row(), 5);
    screen.Print(program.descriptor.fields[i].name);
    screen.Color(0, 7);
    screen.Locate(screen.Row(), 40);
    screen.Print("Trasferisco ? ");
    program.workspace.pick[i] = AnsweredYes(program) ? 1 : 0;
  }
}

}  // namespace

// Reads fieldValues, so the record must be unpacked first. With fields 1 and 3 picked, holding
// "ROSSI" and "ROMA", the line is "ROSSI,ROMA" and CR LF.
std::string MailMergeLine(const Program& program, int32_t n) {
  std::string line;
  if (program.workspace.pick[0] == 1) line = NumberText(n) + ",";
  // The comma after the record number is already in place, so only the second and later picked
  // fields put one before their text.
  bool first = true;
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    if (program.workspace.pick[i] != 1) continue;
    if (!first) line += ",";
    line += program.archive.fieldValues[i];
    first = false;
  }
  return line + "\r\n";
}

bool IsEngineFileName(const Program& program, std::string_view name) {
  // A name with a folder could reach these files by another way, or leave
  // the data directory.
  if (name.find('/') != std::string_view::npos || name == "." || name == "..") return true;
  const std::string printed = PrintFileName(program.settings.printer);
  return IsOwnFileName(name) || (!printed.empty() && SameName(name, printed));
}

void WriteMailMerge(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Stampa su Disco", 32);
  screen.NewLine();
  screen.NewLine();
  const std::string name = AskFileName(program, program.descriptor.archiveName + ".MLM");
  screen.NewLine();
  screen.Locate(screen.Row(), 5);
  screen.Print("Confermi  " + name + "  ? ");
  if (!AnsweredYes(program)) return;

  screen.NewLine();
  screen.Locate(screen.Row(), 5);
  screen.Print("Specifica i campi da trasferire:");
  screen.NewLine();
  AskPicks(program);
  program.io.tone.Beep();
  screen.NewLine();
  screen.NewLine();
  screen.Color(4, 7);
  screen.Locate(screen.Row(), 34);
  screen.Print("Confermi ? ");
  screen.Color(0, 7);
  // The file is written once, whole: a pipe's reader gets one text and
  // its end, and a "no" here leaves it empty.
  if (!AnsweredYes(program)) return WriteMergeFile(program, name, "");

  std::string lines;
  RunListingPass(program, {
                              .perRecord =
                                  [&lines](Program& p, int32_t n) {
                                    UnpackRecord(p);
                                    lines += MailMergeLine(p, n);
                                  },
                              .closeOutput = [&](Program& p) { WriteMergeFile(p, name, lines); },
                          });
}
