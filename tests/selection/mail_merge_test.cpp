// "Disco": the mail-merge file byte for byte for the chosen fields, the
// default name, the names refused because they are the archive's or the
// engine's own files (also through a link), a link followed to its target,
// a named pipe written as it is, and the confirmations.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/text.h"
#include "selection/mail_merge.h"
#include "selection/selection_file.h"
#include "support/pipe_reader.h"
#include "support/session.h"

namespace {

// Three fields: a name of 5, a town of 4 and a number of 3 (summed);
// records 1 to 7, the last Rossi of Roma, 12.
constexpr int kLength = 14, kBase = 10;

// Right-aligns the value in exactly kLength characters and keeps a blank before its first digit: 7
// becomes twelve blanks and " 7".
std::string Control(int value) {
  const std::string digits = " " + std::to_string(value);
  return std::string(kLength - digits.size(), ' ') + digits;
}

// Both files are rewritten from the start with the same bytes, so a second call in one session
// leaves the archive as it was.
void WriteNames(const std::filesystem::path& dir) {
  std::ofstream(dir / "Descrive.QPK", std::ios::binary)
      << "NOMI\r\n14\r\n10\r\n3\r\nNome ,5,0,1,0,0\r\nCitta,4,0,0,0,0\r\nEta,3,1,0,1,0\r\n";
  std::ofstream records(dir / "NOMI.QPK", std::ios::binary);
  const char* rows[] = {"Bianco", "Neri", "Verdi", "Blu", "Gialli", "Viola", "Rossi"};
  for (int n = 1; n <= 7; ++n) {
    std::string name = rows[n - 1];
    name.resize(5, ' ');
    const std::string age = std::to_string(n == 7 ? 12 : 10 + n);
    // Name 5, town 4, number 3 and CR LF make the 14 characters of kLength, so the line end is
    // part of the record. "Bianco" is cut to "Bianc", as the expected lines show.
    records << name << "Roma" << std::string(3 - age.size(), ' ') << age << "\r\n";
  }
  // Blank records 8 to 10 fill the file up to kBase, which makes the three control lines records
  // 11 to 13.
  for (int n = 7; n < kBase; ++n) records << std::string(kLength, ' ');
  records << Control(0) << Control(7) << Control(0);
}

// Runs "Disco" over the selection; true when it returned.
bool WriteMerge(Session& s, const std::vector<int32_t>& selection, const std::string& keys) {
  WriteNames(s.dir);
  return s.Run(keys, [&selection](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    // The descriptor file lists fields 1 to 3 only. Field 0, the record number, gets here the name
    // that the field questions show.
    p.descriptor.fields[0].name = "Progressivo";
    WriteSelection(p, kCurrentSelection, selection);
    p.workspace.selectionSize = static_cast<int32_t>(selection.size());
    WriteMailMerge(p);
  });
}

// Rows count from 1, so 0 is free to mean that no row holds the text. The topmost match wins.
int RowHolding(const Session& s, const std::string& text) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (s.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

TEST(WriteMailMerge, WritesOneLineOfTheChosenFieldsPerRecordToTheDefaultName) {
  struct Case {
    std::string picks;  // fields 0 to 3
    std::string lines;
  };
  const Case cases[] = {
      {"SSNS", " 7,Rossi, 12\r\n 1,Bianc, 11\r\n"},
      {"NSSS", "Rossi,Roma, 12\r\nBianc,Roma, 11\r\n"},
      {"SNNN", " 7,\r\n 1,\r\n"},
      {"NNNS", " 12\r\n 11\r\n"},
      {"NNNN", "\r\n\r\n"},
  };
  for (const Case& c : cases) {
    Session s;
    std::string picks;
    for (const char answer : c.picks) picks += answer;
    // {Enter} takes the default name, "S" confirms it, four answers pick fields 0 to 3, "S"
    // confirms the picks and "x" ends the listing.
    EXPECT_TRUE(WriteMerge(s, {7, 1}, "{Enter}S" + picks + "Sx")) << c.picks << "\n" << s.Dump();
    // The lines follow the selection, so record 7 comes before record 1. The record number keeps
    // its comma even when it is the only field, and a record without chosen fields still gives its
    // line end.
    EXPECT_EQ(s.ReadFile("NOMI.MLM"), c.lines) << c.picks;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.program.workspace.pick[i], c.picks[i] == 'S' ? 1 : 0);
  }
  Session s;
  EXPECT_TRUE(WriteMerge(s, {7}, "{Enter}SSSNSSx"));
  EXPECT_EQ(TrimmedRight(s.Row(1)), std::string(31, ' ') + "Stampa su Disco");
  EXPECT_EQ(TrimmedRight(s.Row(4)), "    Nome file NOMI.MLM ?");
  EXPECT_NE(RowHolding(s, "    Confermi  NOMI.MLM  ? Si"), 0);
  const int first = RowHolding(s, "    Specifica i campi da trasferire:") + 1;
  EXPECT_EQ(TrimmedRight(s.Row(first)), "    Progressivo                        Trasferisco ? Si");
  EXPECT_EQ(s.Fg(first, 5), 1);
  EXPECT_EQ(TrimmedRight(s.Row(first + 3)), "    Eta                                Trasferisco ? Si");
  EXPECT_EQ(s.io.tone.beeps, 1);
  EXPECT_NE(RowHolding(s, "Records visualizzati n. 1"), 0);
  // Eta is a summed field, is chosen and holds 12 here, yet the totals stay at 0.
  EXPECT_NE(RowHolding(s, "Totali:     0   0  0"), 0) << "nothing summed" << s.Dump();
}

TEST(WriteMailMerge, RefusesTheNamesOfTheArchiveAndTheEngineFilesAndAsksAgain) {
  Session s;
  WriteNames(s.dir);
  const std::string descriptor = s.ReadFile("Descrive.QPK");
  const std::string records = s.ReadFile("NOMI.QPK");
  std::string keys;
  for (const char* name : {"Descrive.QPK", "nomi.qpk", "SEL#A.QPK", "sel#3.qpk", "SORTIN.QPK", "SORTOUT.QPK",
                           "./Descrive.QPK", "a,b", "STAMPA.PRN", "mevra.lock", "parole.qpk", "diario.csv", "DIARIO-ALIMENTI.CSV"}) {
    keys += std::string(name) + "{Enter}";
  }
  EXPECT_TRUE(WriteMerge(s, {7}, keys + "  elenco.txt  {Enter}SNSSNSx")) << s.Dump();
  EXPECT_EQ(s.ReadFile("Descrive.QPK"), descriptor);
  EXPECT_EQ(s.ReadFile("NOMI.QPK"), records);
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 7 \r\n");
  EXPECT_EQ(s.ReadFile("elenco.txt"), "Rossi,Roma\r\n");
  EXPECT_NE(RowHolding(s, "Ricominciare da capo"), 0);

  // A printer file of its own is refused instead of STAMPA.PRN.
  Session t;
  t.program.settings.printer = "carta.txt";
  t.WriteFile("carta.txt", "stampato\n");
  EXPECT_TRUE(WriteMerge(t, {7}, "CARTA.TXT{Enter}STAMPA.PRN{Enter}SNSSNSx")) << t.Dump();
  EXPECT_EQ(t.ReadFile("carta.txt"), "stampato\n");
  EXPECT_EQ(t.ReadFile("STAMPA.PRN"), "Rossi,Roma\r\n");
}

TEST(WriteMailMerge, ANoAtTheFirstConfirmationWritesNothingAtTheSecondLeavesTheFileEmpty) {
  Session s;
  s.WriteFile("NOMI.MLM", "old");
  EXPECT_TRUE(WriteMerge(s, {7}, "{Enter}N"));
  EXPECT_EQ(s.ReadFile("NOMI.MLM"), "old");
  Session t;
  t.WriteFile("NOMI.MLM", "old");
  // By the second question the file has already been emptied, so this "N" loses the old text,
  // while the "N" above keeps it.
  EXPECT_TRUE(WriteMerge(t, {7}, "{Enter}SSSSSN"));
  EXPECT_EQ(t.ReadFile("NOMI.MLM"), "");
  Session u;
  EXPECT_TRUE(WriteMerge(u, {}, "{Enter}SSSSSS"));
  EXPECT_EQ(u.ReadFile("NOMI.MLM"), "") << "an empty selection leaves the file empty";
}

TEST(WriteMailMerge, ANameThatIsALinkWritesItsTargetUnlessTheTargetIsTheProgramsOwn) {
  Session s;
  const std::filesystem::path outside = s.dir / "fuori";
  std::filesystem::create_directory(outside);
  s.WriteFile("fuori/elenco.txt", "old");
  std::filesystem::create_symlink("fuori/elenco.txt", s.dir / "elenco.txt");
  std::filesystem::create_symlink("NOMI.QPK", s.dir / "archivio.txt");
  std::filesystem::create_symlink("archivio.txt", s.dir / "catena.txt");
  EXPECT_TRUE(WriteMerge(s, {7}, "archivio.txt{Enter}catena.txt{Enter}elenco.txt{Enter}SNSSNSx")) << s.Dump();
  EXPECT_NE(RowHolding(s, "Ricominciare da capo"), 0) << "a link to the archive is refused" << s.Dump();
  EXPECT_TRUE(std::filesystem::is_symlink(s.dir / "elenco.txt")) << "the link stays";
  EXPECT_EQ(s.ReadFile("fuori/elenco.txt"), "Rossi,Roma\r\n");
  EXPECT_EQ(s.ReadFile("NOMI.QPK").substr(0, 5), "Bianc");
}

TEST(WriteMailMerge, ANamedPipeGetsTheWholeFileAndStays) {
  Session s;
  const std::filesystem::path fifo = s.dir / "tubo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  PipeReader reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), 1 << 20);
  EXPECT_TRUE(WriteMerge(s, {7, 1}, "tubo{Enter}SNSSNSx")) << s.Dump();
  EXPECT_EQ(reader.Received(), "Rossi,Roma\r\nBianc,Roma\r\n");
  struct stat status {};
  EXPECT_TRUE(lstat(fifo.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
}

}  // namespace
