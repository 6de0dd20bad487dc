// The archive to and from a spreadsheet: the export's exact rows with
// either separator, imports that add and update read back field by field,
// every kind of refused file leaving the archive untouched with its line
// named, the round trip byte for byte, and the lock.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "archive/archive_import.h"
#include "archive/archive_snapshot.h"
#include "archive/csv_command.h"
#include "platform/files/csv.h"
#include "platform/files/data_dir_lock.h"
#include "platform/text.h"
#include "support/mixed_archive.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// What one command left behind: its status and the text of both streams. The -1 stands until the
// command has run.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Each test starts from a newly written mixed archive in its own directory, so a test may change
// records without a later one seeing it.
class Spreadsheet : public ::testing::Test {
 protected:
  void SetUp() override { WriteMixedArchive(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // The command runs inside the test process on string streams in place of the standard ones.
  // CsvCommand's values are, in order: import or export, the file, the separator, and whether it
  // is a trial.
  Outcome Command(const CsvCommand& command) {
    std::ostringstream out, err;
    Outcome run;
    run.status = RunCsvCommand(command, dir, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // The file name "-" sends the rows to the output stream, so they arrive in Outcome::out.
  Outcome Export(char separator = ',') { return Command({false, "-", separator, false}); }
  // Imports the text, written to a file outside the data directory.
  Outcome Import(const std::string& csv, bool dryRun = false) {
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the command reads it. Binary mode keeps the line ends exactly as the test wrote them.
    std::ofstream(csvPath, std::ios::binary) << csv;
    // The comma is passed even for semicolon files. An import tells the separator from the file
    // itself, and the command line refuses the separator option for it.
    return Command({true, csvPath.string(), ',', dryRun});
  }
  // The file is read again on each call, so a copy kept from before a command can be compared with
  // its state after.
  std::string Archive() const { return FileBytes(dir / kMixedRecordFile); }
  // Record n of the record file.
  std::string Record(int n) const { return Archive().substr(static_cast<std::size_t>(n - 1) * kMixedLength, kMixedLength); }

  // This member has to stay before csvPath, whose initializer uses it; members are initialized in
  // the order they are declared.
  fs::path dir = MakeTempDir("mevra-csv");
  fs::path csvPath = dir.string() + ".csv";
};

// An output whose every write fails as on a full disk.
struct FullDisk : std::streambuf {
  int overflow(int) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
};

TEST_F(Spreadsheet, ExportWritesEveryRecordInUseWithoutPaddingQuotedWhereItMust) {
  // The semicolon form also turns the decimal point of numbers into a comma, 1.50 into 1,50, but
  // leaves 12-3.4 alone because the code is text. "Fe, mg" needs quotes only when the comma
  // separates. The blank third record gives no row, so four places make three rows.
  const struct {
    char separator;
    std::string csv;
  } cases[] = {
      {',',
       "Nome,Codice,Kcal,\"Fe, mg\",Nota,Libero\r\n"
       "PANE,01/02,250,1.50,,\r\n"
       "\"CAFFè, \"\"X\"\"\",12-3.4,-15,-0.25,\"  a;b\",.5\r\n"
       "ZUCCA,,,,più,1.5E+20\r\n"},
      {';',
       "Nome;Codice;Kcal;Fe, mg;Nota;Libero\r\n"
       "PANE;01/02;250;1,50;;\r\n"
       "\"CAFFè, \"\"X\"\"\";12-3.4;-15;-0,25;\"  a;b\";,5\r\n"
       "ZUCCA;;;;più;1,5E+20\r\n"},
  };
  const std::string before = Archive();
  for (const auto& c : cases) {
    const Outcome run = Export(c.separator);
    EXPECT_EQ(run.status, 0) << c.separator;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.csv) << c.separator;
  }
  EXPECT_EQ(Archive(), before);
}

TEST_F(Spreadsheet, ExportToAFileReplacesItWholeAndRefusesTheProgramsOwnFiles) {
  const fs::path file = dir.string() + "-esportato.csv";
  std::ofstream(file) << "old text that is longer than nothing";
  const Outcome run = Command({false, file.string(), ',', false});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "esportati 3 record in " + file.string() + "\n");
  EXPECT_EQ(FileBytes(file), Export().out);
  // A link is followed to its target, and stays.
  const fs::path link = dir.string() + "-collegamento.csv";
  fs::create_symlink(file, link);
  std::ofstream(file) << "old";
  EXPECT_EQ(Command({false, link.string(), ',', false}).status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileBytes(file), Export().out);
  fs::remove(file);
  // A link into the program's own files is refused as the file itself is.
  fs::remove(link);
  fs::create_symlink(dir / kMixedRecordFile, link);
  EXPECT_EQ(Command({false, link.string(), ',', false}).status, 1);
  fs::remove(link);

  const std::string before = Archive();
  for (const char* own : {kMixedRecordFile, "Descrive.QPK", "SEL#A.QPK", kDataDirLockName, "DIARIO.CSV", "diario-alimenti.csv"}) {
    const Outcome refused = Command({false, (dir / own).string(), ',', false});
    EXPECT_EQ(refused.status, 1) << own;
    EXPECT_NE(refused.err.find("è un file del programma"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Archive(), before);
  EXPECT_EQ(FileBytes(dir / "Descrive.QPK").substr(0, 6), "CIBI\r\n");
  EXPECT_FALSE(fs::exists(dir / "SEL#A.QPK"));
}

TEST_F(Spreadsheet, ImportUpdatesByKeyAddsTheRestAndKeepsTheLockedCount) {
  const std::string before = Archive();
  // A semicolon file with decimal commas, a lower-case key, only some
  // columns, a byte order mark, LF line ends, a blank row, no final line end.
  const Outcome accepted = Import(
      "\xEF\xBB\xBF nome ;FE, MG;Nota\n"
      "pane;2,5;nuova\n"
      ";;\n"
      "\"CAFFè, \"\"X\"\"\";-0,25;\"  a;b\"\n"
      "mela verde;-3;\n"
      "\"ZUCCA\";0,005;più");
  EXPECT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(accepted.out, "aggiunti 1, aggiornati 2, invariati 1\n");
  // The key "pane" finds PANE whatever its case, and the stored key keeps its capitals. Columns
  // the file doesn't have, here the code and the calories, keep their values.
  EXPECT_EQ(Record(1), MixedRecord({"PANE", "01/02", "250", "2.50", "nuova"}));
  EXPECT_EQ(Record(2), before.substr(kMixedLength, kMixedLength));
  // The blank place in the middle stays blank: a new record goes after the last one in use and
  // does not fill gaps.
  EXPECT_EQ(Record(3), std::string(kMixedLength, ' '));
  // 0,005 is rounded up to 0.01 for a field of two decimals, and "più" is stored in code page 437,
  // where ù is the byte 97 hex. The last field was not imported and keeps its text.
  EXPECT_EQ(Record(4), MixedRecord({"ZUCCA", "", "", "0.01", "pi\x97", "1.5E+20"}));
  // The new record takes the place after the last in use, over what lay there.
  EXPECT_EQ(Record(5), MixedRecord({"MELA VERDE", "", "", "-3.00"}));
  EXPECT_EQ(Record(6), std::string(kMixedLength, ' '));
  // The archive has six places, so its counters are records 7, 8 and 9.
  EXPECT_EQ(Record(7), RightAligned(" 2", kMixedLength)) << "the locked names' count stays";
  EXPECT_EQ(Record(8), LeftAligned(" 5", kMixedLength)) << "the record count grows, aligned as it was";
  EXPECT_EQ(Record(9), LeftAligned(" 0", kMixedLength));
  EXPECT_EQ(Archive().size(), before.size());
}

TEST_F(Spreadsheet, ImportChecksEveryValueAgainstItsFieldAndRefusesTheWholeFile) {
  const struct {
    std::string csv;
    std::string named;  // the line and the reason, as standard error gives them
  } cases[] = {
      {"Nome\r\nNOME TROPPO LUNGO\r\n", "riga 2: Nome: \"NOME TROPPO LUNGO\" è più lungo di 12 caratteri"},
      {"Nome,Nota\r\nPANE,dieci e più\r\n", "riga 2: Nota: \"dieci e più\" è più lungo di 10 caratteri"},
      {"Nome,Kcal\r\nPANE,250\r\nNUOVO,abc\r\n", "riga 3: Kcal: \"abc\" non è un numero"},
      {"Nome,Kcal\r\nNUOVO,\"2,5\"\r\n", "riga 2: Kcal: \"2,5\" non è un numero"},
      {"Nome,Kcal\r\nNUOVO,1e999\r\n", "riga 2: Kcal: \"1e999\" non è un numero"},
      {"Nome,Kcal\r\nNUOVO,1234567\r\n", "riga 2: Kcal: \"1234567\", scritto 1234567, non sta in 6 caratteri"},
      {"Nome,Kcal\r\nNUOVO,-99999.5\r\n", "riga 2: Kcal: \"-99999.5\", scritto -100000, non sta in 6 caratteri"},
      {"Nome,Fe\\, mg\r\n", "riga 1: la colonna \"Fe\\\" non è un campo dell'archivio"},
      {"Nome,\"Fe, mg\"\r\nNUOVO,99999\r\n", "riga 2: Fe, mg: \"99999\", scritto 99999.00, non sta in 7 caratteri"},
      {"Nome,Codice\r\nNUOVO,12a\r\n", "riga 2: Codice: \"12a\" può avere solo cifre, spazi, \"/\", \"-\" e \".\""},
      {"Nome,Nota\r\nPANE,5 €\r\n", "riga 2: Nota: il carattere U+20AC non è nella code page 437"},
      {"Nome,Nota\r\nPANE,caff\xE8\r\n", "riga 2: Nota: non è testo UTF-8"},
      {"Nome\r\nAO\xC0\x80\r\n", "riga 2: Nome: non è testo UTF-8"},  // a NUL written long
      {"Nome,Nota\r\nPANE,\"a\r\nb\"\r\n", "riga 2: Nota: contiene un carattere di controllo"},
      {"Nome\r\nMELA\r\nPERA\r\nmela\r\n", "riga 4: la chiave \"MELA\" è già alla riga 2"},
      {"Nome\r\nA\r\nB\r\nC\r\n", "riga 4: l'archivio è pieno: tiene al massimo 6 record"},
      {"Nome,Kcal\r\n,5\r\n", "riga 2: manca il valore della chiave \"Nome\""},
      {"Nome,Kcal\r\nPANE\r\n", "riga 2: valori: 1 invece di 2"},
      {"Nome,Nota\r\nPANE,\"aperte\r\n", "riga 2: virgolette aperte e mai chiuse"},
      {"Nome,Peso\r\nPANE,1\r\n", "riga 1: la colonna \"Peso\" non è un campo dell'archivio"},
      {"Nome,K€cal\r\n", "riga 1: la colonna 2 ha il carattere U+20AC, che non è nella code page 437"},
      {"Nome,Kcal,kcal\r\n", "riga 1: la colonna \"kcal\" è ripetuta"},
      {"Nome,,Kcal\r\n", "riga 1: la colonna 2 non ha nome"},
      {"Kcal,Nota\r\n5,x\r\n", "riga 1: manca la colonna della chiave \"Nome\""},
      {"\r\n\r\n", "il file è vuoto"},
  };
  const std::string before = Archive();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    // A trial must refuse what a real import refuses, with the same messages.
    for (const bool dryRun : {false, true}) {
      const Outcome run = Import(c.csv, dryRun);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(csvPath.filename().string() + ", " + c.named), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("l'archivio non è cambiato"), std::string::npos) << run.err;
    }
    // The test ends at the first change, since every later case would be compared against an
    // archive already altered.
    ASSERT_EQ(Archive(), before);
  }
}

// The import takes the file a piece at a time: wherever the pieces end (in
// a row, in a quoted line end, between CR and LF, in the header), the
// outcome and the new archive are those of the whole text.
TEST_F(Spreadsheet, AFileTakenInPiecesImportsAsTheWholeText) {
  const std::string exported = Export().out;
  std::vector<std::string> header;
  CsvReader(exported, ',').Next(header);
  const std::string rest(header.size() - 1, ',');
  const std::string added = "NUOVO CIBO" + rest + "\r\n";
  std::string lineFeeds = exported;
  lineFeeds.erase(std::remove(lineFeeds.begin(), lineFeeds.end(), '\r'), lineFeeds.end());
  const std::string texts[] = {
      exported,
      "\xEF\xBB\xBF" + exported + added,
      exported + "\"DUE\r\nRIGHE\"" + rest + "\r\nX,Y\r\n" + added,  // refusals named by their lines
      exported + "\"APERTE" + rest,
      exported.substr(0, exported.size() - 2) + "\r\n" + added.substr(0, added.size() - 2),  // no line end at the end
      lineFeeds + added,
      "\r\n\r\n",
      "\r\n" + exported,
  };
  struct Taken {
    ImportOutcome outcome;
    std::string bytes;
  };
  const auto take = [this](const std::string& text, const std::vector<std::size_t>& ends) {
    ArchiveSnapshot archive = ReadArchiveSnapshot(dir);
    ImportPlan plan(archive);
    std::size_t from = 0;
    for (const std::size_t end : ends) {
      if (!plan.Feed(std::string_view(text).substr(from, end - from))) break;
      from = end;
    }
    Taken taken{plan.End(), archive.bytes};
    return taken;
  };
  const auto same = [](const Taken& a, const Taken& b) {
    return a.outcome.fault == b.outcome.fault && a.outcome.refusals == b.outcome.refusals &&
           a.outcome.refusedRows == b.outcome.refusedRows && a.outcome.added == b.outcome.added &&
           a.outcome.updated == b.outcome.updated && a.outcome.unchanged == b.outcome.unchanged &&
           (!a.outcome.Accepted() || a.bytes == b.bytes);
  };
  for (const std::string& text : texts) {
    const Taken whole = take(text, {text.size()});
    std::vector<std::size_t> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = i + 1;
    EXPECT_TRUE(same(take(text, bytes), whole)) << "a byte at a time:\n" << text;
    for (std::size_t split = 1; split < text.size(); ++split) {
      ASSERT_TRUE(same(take(text, {split, text.size()}), whole)) << "split at " << split << ":\n" << text;
    }
  }
  const Taken refused = take(texts[2], {texts[2].size()});
  ASSERT_EQ(refused.outcome.refusedRows, 2) << ::testing::PrintToString(refused.outcome.refusals);
  const std::size_t lines = static_cast<std::size_t>(std::count(exported.begin(), exported.end(), '\n'));
  EXPECT_TRUE(refused.outcome.refusals[0].starts_with("riga " + std::to_string(lines + 1) + ":"));
  EXPECT_TRUE(refused.outcome.refusals[1].starts_with("riga " + std::to_string(lines + 3) + ":"));
  EXPECT_EQ(take(texts[1], {texts[1].size()}).outcome.added, 1);
  EXPECT_EQ(take(texts[6], {2, 4}).outcome.fault, "il file \x8A vuoto");
}

// A row that never ends is read through once, not again with every piece: a
// file that is one unclosed quote takes about as long as one of blank rows.
TEST_F(Spreadsheet, ARowThatNeverEndsIsReadInTimeLinearInTheFile) {
  const std::string exported = Export().out;
  const std::string header = exported.substr(0, exported.find('\n') + 1);
  std::vector<std::string> names;
  CsvReader(header, ',').Next(names);
  const std::string blankRow = std::string(names.size() - 1, ',') + "\r\n";
  constexpr std::size_t kBytes = 8 * 1024 * 1024, kPiece = 64 * 1024;
  std::string blankRows = header, unclosed = header + '"';
  while (blankRows.size() < kBytes) blankRows += blankRow;
  unclosed.resize(blankRows.size(), 'A');
  const auto fastest = [this](const std::string& text, ImportOutcome& outcome) {
    auto best = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
      ArchiveSnapshot archive = ReadArchiveSnapshot(dir);
      ImportPlan plan(archive);
      const auto start = std::chrono::steady_clock::now();
      for (std::size_t from = 0; from < text.size() && plan.Feed(std::string_view(text).substr(from, kPiece));)
        from += kPiece;
      outcome = plan.End();
      best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    return best;
  };
  ImportOutcome fine, refused;
  const auto fineTime = fastest(blankRows, fine), refusedTime = fastest(unclosed, refused);
  EXPECT_TRUE(fine.Accepted());
  ASSERT_FALSE(refused.Accepted());
  EXPECT_LT(refusedTime, 5 * fineTime + std::chrono::milliseconds(20));
}

TEST_F(Spreadsheet, ANumberCellIsReadInItsSeparatorsConventionAndAChangeOnlyInFormIsNone) {
  // PANE with a code of digits only, calories written as typed, a figure in thousands.
  const std::vector<std::string> pane = {"PANE", "09021", "12.50", "1.50", "", "1184"};
  enum Column { kCodice = 1, kKcal = 2, kFe = 3, kLibero = 5 };
  const char* const names[] = {"Nome", "Codice", "Kcal", "Fe, mg", "Nota", "Libero"};
  const struct {
    char separator;
    Column column;
    std::string cell;
    std::string stored;  // the field's new text; empty: the record stays as it was
    std::string refused;  // the reason on standard error, when the file is refused
  } cases[] = {
      // Italian thousands separators and decimal commas.
      {';', kKcal, "1.234", "1234", ""},
      {';', kFe, "1.009,5", "1009.50", ""},
      {';', kLibero, "-1.234.567", "-1234567", ""},
      {';', kKcal, "1.23", "", "Kcal: \"1.23\" non è un numero (con il punto e virgola il punto separa le migliaia"},
      {';', kFe, "2.5", "", "Fe, mg: \"2.5\" non è un numero"},
      {';', kFe, "1.00,5", "", "Fe, mg: \"1.00,5\" non è un numero"},
      {';', kLibero, "1.2345", "", "Libero: \"1.2345\" non è un numero"},
      // With the comma the point is the decimal point and a comma no number.
      {',', kFe, "2.5", "2.50", ""},
      {',', kLibero, "1.234", "1.234", ""},
      {',', kKcal, "1,234", "", "Kcal: \"1,234\" non è un numero (con la virgola come separatore i decimali vanno dopo"},
      // The same number written another way is no change, nor is a code
      // whose leading zeros a spreadsheet dropped.
      {';', kKcal, "12,5", "", ""},
      {',', kKcal, "12.500", "", ""},
      {';', kFe, "1,5", "", ""},
      {';', kLibero, "1.184", "", ""},
      {',', kCodice, "9021", "", ""},
      {';', kCodice, "009021", "", ""},
      {',', kKcal, "12.4", "12", ""},
      {',', kCodice, "9022", "9022", ""},
      {';', kCodice, "90210", "90210", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.separator) + " " + names[c.column] + " " + c.cell);
    WriteMixedArchive(dir);
    std::string archive = Archive();
    archive.replace(0, kMixedLength, MixedRecord(pane));
    std::ofstream(dir / kMixedRecordFile, std::ios::binary) << archive;
    const Outcome run =
        Import(CsvRow({"Nome", names[c.column]}, c.separator) + CsvRow({"pane", c.cell}, c.separator));
    if (!c.refused.empty()) {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("riga 2: " + c.refused), std::string::npos) << run.err;
      EXPECT_EQ(Archive(), archive);
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> fields = pane;
    if (!c.stored.empty()) fields[c.column] = c.stored;
    EXPECT_EQ(Record(1), MixedRecord(fields));
    EXPECT_EQ(run.out, c.stored.empty() ? "aggiunti 0, aggiornati 0, invariati 1\n"
                                        : "aggiunti 0, aggiornati 1, invariati 0\n");
  }
}

TEST_F(Spreadsheet, AKeyIsMatchedAndStoredAsUsersTypeIt) {
  const std::string before = Archive();
  // Blanks around a name, an accented name the archive holds, a new accented one.
  const Outcome run = Import("Nome;Kcal\r\n  pane ;300\r\n\"caffè, \"\"x\"\"\";-15\r\nTè verde;1\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "aggiunti 1, aggiornati 1, invariati 1\n");
  EXPECT_EQ(Record(1), MixedRecord({"PANE", "01/02", "300", "1.50"}));
  EXPECT_EQ(Record(2), before.substr(kMixedLength, kMixedLength));
  EXPECT_EQ(Record(5), MixedRecord({"TE' VERDE", "", "1"}));
}

TEST_F(Spreadsheet, ManyRefusedRowsAreListedUpToTwentyThenCounted) {
  std::string csv = "Nome,Kcal\r\nPANE,1\r\n";
  for (int k = 0; k < 25; ++k) csv += "X" + std::to_string(k) + ",no\r\n";
  const Outcome run = Import(csv);
  EXPECT_EQ(run.status, 1);
  std::istringstream lines(run.err);
  std::vector<std::string> listed;
  for (std::string line; std::getline(lines, line);) listed.push_back(line);
  ASSERT_EQ(listed.size(), 21u) << run.err;
  EXPECT_NE(listed[0].find("riga 3: Kcal: \"no\" non è un numero"), std::string::npos) << listed[0];
  EXPECT_NE(listed[19].find("riga 22: "), std::string::npos) << listed[19];
  EXPECT_NE(listed[20].find(": 25 righe rifiutate; l'archivio non è cambiato"), std::string::npos) << listed[20];
}

TEST_F(Spreadsheet, ATrialImportOnlyReports) {
  const std::string before = Archive();
  // One row changes a value, one adds a record, and ZUCCA's empty cell matches the blank already
  // stored, so each of the three counts is 1.
  const Outcome run = Import("Nome,Kcal\r\nPANE,300\r\nNUOVO,1\r\nZUCCA,\r\n", true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "aggiunti 1, aggiornati 1, invariati 1 (prova: l'archivio non è cambiato)\n");
  EXPECT_EQ(Archive(), before);
}

TEST_F(Spreadsheet, AReportThatCannotBeWrittenEndsWithStatusOneSayingWhetherTheArchiveChanged) {
  std::ofstream(csvPath, std::ios::binary) << "Nome,Kcal\r\nPANE,300\r\n";
  const std::string before = Archive();
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "trial" : "import");
    FullDisk fullDisk;
    std::ostream out(&fullDisk);
    std::ostringstream err;
    EXPECT_EQ(RunCsvCommand({true, csvPath.string(), ',', dryRun}, dir, out, err), 1);
    EXPECT_EQ(err.str(), std::string("mevra: ") + (dryRun ? "" : "l'archivio è stato importato, ma è stato ") +
                             "impossibile scrivere il resoconto sull'uscita standard (disco pieno)\n");
    EXPECT_EQ(Archive() == before, dryRun);
  }
}

TEST_F(Spreadsheet, ExportThenImportChangesNoByteWithEitherSeparator) {
  const auto roundTrip = [this](const std::string& what) {
    const std::string before = Archive();
    for (const char separator : {',', ';'}) {
      SCOPED_TRACE(what + " " + separator);
      const Outcome exported = Export(separator);
      ASSERT_EQ(exported.status, 0) << exported.err;
      const Outcome imported = Import(exported.out);
      EXPECT_EQ(imported.status, 0) << imported.err;
      EXPECT_TRUE(imported.out.starts_with("aggiunti 0, aggiornati 0, invariati ")) << imported.out;
      EXPECT_EQ(Archive(), before);
    }
  };
  roundTrip("mixed archive");
  // Values no import would write, as "Inserimento" may leave them in number
  // fields, come back unchanged too.
  std::string archive = Archive();
  archive.replace(3 * kMixedLength, kMixedLength, MixedRecord({"ZUCCA", "", "12.50", "x", "", "1 2"}));
  archive.replace(0, kMixedLength, MixedRecord({"PANE", "09021", "1234", "1234.5", "", "-1234567"}));
  std::ofstream(dir / kMixedRecordFile, std::ios::binary) << archive;
  roundTrip("archive with values written as typed");
  // A name the record editor let through twice, and a record without one.
  archive.replace(2 * kMixedLength, kMixedLength, MixedRecord({"pane", "9"}));
  archive.replace(3 * kMixedLength, kMixedLength, MixedRecord({"", "", "7"}));
  std::ofstream(dir / kMixedRecordFile, std::ios::binary) << archive;
  roundTrip("archive with a name twice and a record without one");
  const char* source = std::getenv("MEVRA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const char* name : {"Descrive.QPK", "ALIMENTI.QPK"}) {
    fs::copy_file(fs::path(source) / "data" / name, dir / name, fs::copy_options::overwrite_existing);
  }
  roundTrip("shipped archive");
  EXPECT_EQ(Import(Export().out).out, "aggiunti 0, aggiornati 0, invariati 598\n");
}

TEST_F(Spreadsheet, RowsOfANameTheArchiveHoldsTwiceStandForItsRecordsInOrder) {
  std::string archive = Archive();
  archive.replace(2 * kMixedLength, kMixedLength, MixedRecord({"pane", "9"}));
  std::ofstream(dir / kMixedRecordFile, std::ios::binary) << archive;
  const Outcome third = Import("Nome,Kcal\r\nPANE,1\r\nPane,2\r\npane,3\r\n");
  EXPECT_EQ(third.status, 1);
  EXPECT_NE(third.err.find("riga 4: la chiave \"PANE\" è già alla riga 3"), std::string::npos) << third.err;
  EXPECT_EQ(Archive(), archive);

  const Outcome run = Import("Nome,Kcal\r\nPANE,1\r\nPane,2\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "aggiunti 0, aggiornati 2, invariati 0\n");
  EXPECT_EQ(Record(1), MixedRecord({"PANE", "01/02", "1", "1.50"}));
  // The second row goes to the second record of that name. Its key stays "pane" although the row
  // says "Pane", and its code, absent from the file, stays 9.
  EXPECT_EQ(Record(3), MixedRecord({"pane", "9", "2"}));
}

TEST_F(Spreadsheet, AnImportIsRefusedWhileAnotherCopyHoldsTheDataDirectory) {
  const std::string before = Archive();
  // The lock is held to the end of the test, so the import meets it even though both run in one
  // process.
  const DataDirLock running(dir);
  const Outcome run = Import("Nome,Kcal\r\nNUOVO,1\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Un'altra copia di mevra sta usando la cartella dei dati"), std::string::npos) << run.err;
  EXPECT_EQ(Archive(), before);
}

TEST(SpreadsheetCommandLine, OptionsMakeOneCommandOrAreRefused) {
  // An option that needs a value doesn't take the next option for one, so --esporta followed by
  // --prova is refused. A trial goes only with an import, a separator only with an export, and an
  // import can't read from "-".
  const struct {
    std::vector<std::string> args;
    bool accepted;
    CsvCommand command;  // when accepted
  } cases[] = {
      {{"--esporta", "-"}, true, {false, "-", ',', false}},
      {{"--separatore", ";", "--esporta", "x.csv"}, true, {false, "x.csv", ';', false}},
      {{"--importa", "x.csv", "--prova"}, true, {true, "x.csv", ',', true}},
      {{"--esporta"}, false, {}},
      {{"--esporta", "--prova"}, false, {}},
      {{"--esporta", "a", "--importa", "b"}, false, {}},
      {{"--esporta", "a", "--separatore", "|"}, false, {}},
      {{"--esporta", "a", "--prova"}, false, {}},
      {{"--importa", "a", "--separatore", ";"}, false, {}},
      {{"--importa", "-"}, false, {}},
      {{"--importa", "a", "altro"}, false, {}},
      {{"--importa", "a", "--help"}, false, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto command = ParseCsvCommand(c.args, error);
    // The test stops on a mismatch, because an accepted case without a command would be read
    // through an empty optional below.
    ASSERT_EQ(command.has_value(), c.accepted) << c.args.front() << " " << c.args.size() << ": " << error;
    if (!command) {
      // A refusal must also say why.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(command->import, c.command.import);
    EXPECT_EQ(command->file, c.command.file);
    EXPECT_EQ(command->separator, c.command.separator);
    EXPECT_EQ(command->dryRun, c.command.dryRun);
  }
}

}  // namespace
