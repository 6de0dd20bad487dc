// The archive to and from a spreadsheet on the command line.
#include "archive/csv_command.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "archive/archive_export.h"
#include "archive/archive_import.h"
#include "archive/archive_snapshot.h"
#include "archive/descriptor.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/data_dir.h"
#include "platform/files/data_dir_lock.h"
#include "platform/files/named_file.h"
#include "platform/files/own_files.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {
// Turns command-line arguments into one export or one import and reports the result as an exit
// status. RunCsvCommandLine parses the arguments, settles the data directory and hands over to
// RunCsvCommand, which picks Export or Import. Both work on a snapshot of the archive read whole
// into memory, and an import replaces the record file only once every row has been accepted.
// Status 0 means done, 1 a refusal or a fatal error, 2 a command line that does not parse.
constexpr const char* kExport = "--esporta";
constexpr const char* kImport = "--importa";
// The largest file an import reads: room for every record of the archive
// written out, each character as three bytes of UTF-8 with its quotes.
std::size_t MostImportBytes(const ArchiveDescriptor& descriptor) {
  constexpr std::size_t kLeast = 64 * 1024 * 1024;
  // Each field adds room for two quotes and a separator. With recordLength 100 and 10 fields a row
  // is 3 * (100 + 30) = 390 bytes.
  const std::size_t row = 3 * static_cast<std::size_t>(descriptor.recordLength + 3 * descriptor.fieldCount);
  // The extra row is the header. At 390 bytes a row and a baseRecord of 1000 the product is
  // 390390, so the 64 MiB minimum applies.
  return std::max(kLeast, row * static_cast<std::size_t>(descriptor.baseRecord + 1));
}

void Say(std::ostream& stream, const std::string& text) { stream << cp437::ToUtf8(text) << '\n'; }

// The file's name as the user wrote it, for a message.
std::string AsGiven(const std::string& file) { return cp437::FromUtf8(file); }

int Export(const CsvCommand& command, const std::filesystem::path& dataDir, std::ostream& out) {
  const ExportedCsv csv = ArchiveCsv(ReadArchiveSnapshot(dataDir), command.separator);
  if (command.file != "-" && IsOwnFileIn(command.file, dataDir)) {
    Fatal(AsGiven(command.file) + std::string(" è un file del programma: l'esportazione va in un altro file"_cp));
  }
  WriteCommandOutput(command.file, csv.text, out);
  if (command.file != "-") Say(out, "esportati " + std::to_string(csv.rows) + " record in " + AsGiven(command.file));
  return 0;
}

int Import(const CsvCommand& command, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  // No running copy of the program may have the archive open meanwhile.
  const DataDirLock lock(dataDir);
  ArchiveSnapshot archive = ReadArchiveSnapshot(dataDir);
  const std::filesystem::path path = command.file;
  ImportPlan plan(archive);
  if (!ReadFileInPieces(
          path, MostImportBytes(archive.descriptor), [&plan](std::string_view piece) { return plan.Feed(piece); },
          AsGiven(command.file))) {
    Fatal("File non trovato: " + AsGiven(command.file));
  }
  const ImportOutcome outcome = plan.End();
  const std::string file = "mevra: " + ShownFileName(path);
  if (!outcome.fault.empty()) {
    Say(err, file + ", " + outcome.fault + std::string("; l'archivio non è cambiato"_cp));
    return 1;
  }
  if (!outcome.Accepted()) {
    for (const std::string& refusal : outcome.refusals) Say(err, file + ", " + refusal);
    Say(err, file + ": " + std::to_string(outcome.refusedRows) +
                 (outcome.refusedRows == 1 ? " riga rifiutata" : " righe rifiutate") +
                 std::string("; l'archivio non è cambiato"_cp));
    return 1;
  }
  const bool replaced = !command.dryRun && outcome.Changed();
  std::string unsynced;  // why the data directory could not be synced after the new archive took its place
  if (replaced) {
    try {
      ReplaceFile(archive.recordPath, archive.bytes);
    } catch (const DirectoryNotSynced& fault) {
      unsynced = fault.reason;
    }
  }
  errno = 0;
  Say(out, "aggiunti " + std::to_string(outcome.added) + ", aggiornati " + std::to_string(outcome.updated) +
               ", invariati " + std::to_string(outcome.unchanged) +
               (command.dryRun ? std::string(" (prova: l'archivio non è cambiato)"_cp) : std::string()));
  const int outFault = out.flush() ? 0 : errno;
  if (!unsynced.empty()) {
    Say(err, std::string("mevra: attenzione: l'archivio è stato importato, ma la cartella dei dati non si è potuta "
                         "sincronizzare ("_cp) +
                 unsynced + std::string("): un'interruzione di corrente potrebbe riportare l'archivio di prima"_cp));
  }
  if (out.good()) return 0;
  Say(err, "mevra: " + (replaced ? std::string("l'archivio è stato importato, ma è stato "_cp) : std::string()) +
               "impossibile scrivere il resoconto sull'uscita standard" +
               (outFault != 0 ? " (" + FileFaultReason(outFault) + ")" : std::string()));
  return 1;
}
}  // namespace

bool IsCsvOption(std::string_view arg) {
  return arg == kExport || arg == kImport || arg == "--separatore" || arg == "--prova";
}

// Returns a command, or nullopt with error set. Options may come in any order, so how they combine
// is checked only after the loop.
std::optional<CsvCommand> ParseCsvCommand(const std::vector<std::string>& args, std::string& error) {
  CsvCommand command;
  bool verb = false, separator = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == kExport || arg == kImport || arg == "--separatore";
    // A following "--" option counts as a missing value, but a lone "-" passes, as the export to
    // standard output needs.
    if (takesValue && (i + 1 == args.size() || args[i + 1].starts_with("--"))) {
      error = arg == "--separatore" ? "--separatore vuole \",\" o \";\"" : arg + " vuole il nome del file";
      return std::nullopt;
    }
    if (arg == kExport || arg == kImport) {
      if (verb) {
        error = "una sola volta --esporta o --importa";
        return std::nullopt;
      }
      verb = true;
      command.import = arg == kImport;
      command.file = args[++i];
    } else if (arg == "--separatore") {
      const std::string& value = args[++i];
      if (value != "," && value != ";") {
        error = "il separatore è \",\" o \";\", non \"" + value + "\"";
        return std::nullopt;
      }
      // Remembered apart from the value, so that --separatore can be refused with an import
      // whichever separator was given.
      separator = true;
      command.separator = value[0];
    } else if (arg == "--prova") {
      command.dryRun = true;
    } else {
      error = (arg.starts_with('-') ? "opzione sconosciuta: " : "argomento inatteso: ") + arg;
      return std::nullopt;
    }
  }
  if (!verb) {
    error = "manca --esporta o --importa";
  } else if (separator && command.import) {
    error = "--separatore vale solo con --esporta: l'importazione lo riconosce dall'intestazione";
  } else if (command.dryRun && !command.import) {
    error = "--prova vale solo con --importa";
  } else if (command.import && command.file == "-") {
    error = "--importa legge un file, non l'ingresso standard";
  } else {
    return command;
  }
  return std::nullopt;
}

int RunCsvCommand(const CsvCommand& command, const std::filesystem::path& dataDir, std::ostream& out,
                  std::ostream& err) {
  try {
    return command.import ? Import(command, dataDir, out, err) : Export(command, dataDir, out);
  } catch (const FatalError& error) {
    Say(err, "mevra: " + std::string(error.what()));
    return 1;
  }
}

int RunCsvCommandLine(const std::vector<std::string>& args, const std::filesystem::path& shippedArchive) {
  std::string error;
  const std::optional<CsvCommand> command = ParseCsvCommand(args, error);
  if (!command) {
    std::cerr << "mevra: " << error << " (mevra --help elenca le opzioni)\n";
    return 2;
  }
  try {
    const std::filesystem::path dataDir = ChooseDataDir(DataDirEnvironmentFromProcess());
    MakeDataDir(dataDir, shippedArchive, ShippedRecordFilePath);
    return RunCsvCommand(*command, dataDir, std::cout, std::cerr);
  } catch (const FatalError& fault) {
    Say(std::cerr, "mevra: " + std::string(fault.what()));
  }
  return 1;
}
