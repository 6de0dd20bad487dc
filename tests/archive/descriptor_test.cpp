// Reading the archive's descriptor, and the messages for broken ones and for
// a record file that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "support/session.h"

namespace {
// Loads sound and broken descriptors and compares either the values read or the text of the error.
// LoadMessage turns both outcomes into one string, with "no error" for success, so the tables need
// only a text and a message. A descriptor is a run of items: name, record length, base record and
// number of fields, then six items for each field (name, width, kind, key, totals, decimals). The
// last test goes on to open the record file, whose name comes from the descriptor.
const std::string kValidDescriptor = "CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n";

// Catches only FatalError; another exception would fail the test itself. The message is converted
// from code page 437 so that it can be compared with the UTF-8 literals here. After a success the
// descriptor stays in the session for further checks.
std::string LoadMessage(Session& s) {
  try {
    LoadDescriptor(s.program, "Descrive.QPK");
  } catch (const FatalError& error) {
    return cp437::ToUtf8(error.what());
  }
  return "no error";
}
}  // namespace

TEST(LoadDescriptor, ItemsByLinesAndCommasWithNamesFittedToTheirWidths) {
  Session s;
  // Commas and line ends separate items alike, as in "40,200\n3". Blanks around an item are
  // dropped, while quotes keep a comma inside it. Reading stops after the third field, so the
  // unclosed quote at the end does no harm.
  s.WriteFile("Descrive.QPK",
              "  CIBI  \r\n40,200\n3\r\n"
              "\"Nome, breve\",12,0,1,0,0\r\n"
              "  Quantità di riferimento  ,5,1,0,1,-1\r\n"
              "\"Cod\" ,7,2,0,0,0\r\n"
              "anything after the last field is not read, \"");
  ASSERT_EQ(LoadMessage(s), "no error");
  const ArchiveDescriptor& d = s.program.descriptor;
  EXPECT_EQ(d.archiveName, "CIBI");
  // The widths 12, 5 and 7 plus the line end need only 26 bytes; a longer record is accepted.
  EXPECT_EQ(d.recordLength, 40);
  EXPECT_EQ(d.baseRecord, 200);
  EXPECT_EQ(d.fieldCount, 3);
  // Names are fitted to the field's width: 11 characters get one blank to make 12, and the long
  // name of field 2 is cut to its first 5.
  EXPECT_EQ(d.fields[1].name, "Nome, breve ");
  EXPECT_EQ(d.fields[1].width, 12);
  EXPECT_EQ(d.fields[1].kind, FieldKind::Text);
  EXPECT_EQ(d.fields[1].isKey, 1);
  EXPECT_EQ(d.fields[2].name, "Quant");
  EXPECT_EQ(d.fields[2].kind, FieldKind::Number);
  EXPECT_EQ(d.fields[2].inTotals, 1);
  EXPECT_EQ(d.fields[2].decimals, -1);
  EXPECT_EQ(d.fields[3].name, "Cod    ");
  EXPECT_EQ(d.fields[3].kind, FieldKind::DigitText);
}

TEST(LoadDescriptor, TheDecimalsRangeFromTheFreeFormTo15) {
  // Any negative value is the free form, read as -1.
  const struct {
    // The extremes -32768 and 15 are the ends of the accepted range; the values beyond them are
    // among the broken descriptors below.
    int written, read;
  } cases[] = {{-1, -1}, {0, 0}, {15, 15}, {-2, -1}, {-5, -1}, {-32768, -1}};
  for (const auto& c : cases) {
    Session s;
    s.WriteFile("Descrive.QPK", "CIBI\r\n20\r\n100\r\n1\r\nNome,17,1,0,0," + std::to_string(c.written) + "\r\n");
    ASSERT_EQ(LoadMessage(s), "no error") << c.written;
    EXPECT_EQ(s.program.descriptor.fields[1].decimals, c.read) << c.written;
  }
}

TEST(LoadDescriptor, AMissingDescriptorIsNotFound) {
  Session s;
  s.WriteFile("CIBI.QPK", "");
  EXPECT_EQ(LoadMessage(s), "File non trovato: Descrive.QPK");
}

TEST(LoadDescriptor, BrokenDescriptorsAreNamedWithTheItemAndTheFault) {
  // Items are numbered from 1 through the whole file. Field f starts at item 5 + 6 * (f - 1), so
  // the width of field 2 is item 12. A record length of 18 is checked against the widths, 17 + 2 =
  // 19, yet the fault is reported under item 2, where the length stands. Quoted input is cut after
  // 40 characters, and the name with a NUL is built with an explicit length because a plain
  // literal would end there.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0\r\n",
       "voce 10 (decimali del campo 1): il file finisce prima di questa voce"},
      {"CIBI\r\n20\r\n", "voce 3 (record base): il file finisce prima di questa voce"},
      {"", "voce 1 (nome dell'archivio): il file finisce prima di questa voce"},
      {"CIBI\r\nventi\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 2 (lunghezza del record): \"venti\" non è un numero"},
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17x,0,1,0,0\r\n", "voce 6 (larghezza del campo 1): \"17x\" non è un numero"},
      {"CIBI\r\n20\r\n100\r\n0\r\n", "voce 4 (numero dei campi): numero fuori dai limiti 1-99"},
      {"CIBI\r\n20\r\n100\r\n100\r\n", "voce 4 (numero dei campi): numero fuori dai limiti 1-99"},
      {"CIBI\r\n90\r\n100\r\n1\r\nNome,80,0,1,0,0\r\n", "voce 6 (larghezza del campo 1): numero fuori dai limiti 1-79"},
      {"CIBI\r\n20\r\n100\r\n2\r\nNome,17,0,1,0,0\r\nX,0,0,0,0,0\r\n",
       "voce 12 (larghezza del campo 2): numero fuori dai limiti 1-79"},
      {"CIBI\r\n18\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n",
       "voce 2 (lunghezza del record): 18 è minore della somma delle larghezze dei campi più 2 (19)"},
      {"CIBI\r\n20\r\n0\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 3 (record base): numero fuori dai limiti 1-31999"},
      {"CIBI\r\n20\r\n32000\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 3 (record base): numero fuori dai limiti 1-31999"},
      {"CIBI\r\n99999\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 2 (lunghezza del record): numero fuori dai limiti 1-32767"},
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,3,1,0,0\r\n", "voce 7 (tipo del campo 1): numero fuori dai limiti 0-2"},
      // FormatNumber writes at most 15 decimals; 309 would make it write "inf".
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,309\r\n",
       "voce 10 (decimali del campo 1): numero fuori dai limiti da -32768 a 15"},
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,16\r\n",
       "voce 10 (decimali del campo 1): numero fuori dai limiti da -32768 a 15"},
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,-40000\r\n",
       "voce 10 (decimali del campo 1): numero fuori dai limiti da -32768 a 15"},
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,40000,0\r\n",
       "voce 9 (totali del campo 1): numero fuori dai limiti da -32768 a 32767"},
      {"\"\"\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 1 (nome dell'archivio): nome vuoto"},
      {"../CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n",
       "voce 1 (nome dell'archivio): \"../CIBI\" non è un nome di file valido"},
      {"A\\B\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 1 (nome dell'archivio): \"A\\B\" non è un nome di file valido"},
      {"..\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n", "voce 1 (nome dell'archivio): \"..\" non è un nome di file valido"},
      // A NUL would cut the message short, a file of another kind make it endless.
      {std::string("CI\0BI\r\n", 8), "voce 1 (nome dell'archivio): \"CI BI\" non è un nome di file valido"},
      {"CIBI\r\n" + std::string(60, 'x') + "\r\n",
       "voce 2 (lunghezza del record): \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" non è un numero"},
  };
  for (const auto& c : cases) {
    Session s;
    s.WriteFile("Descrive.QPK", c.text);
    EXPECT_EQ(LoadMessage(s), std::string("Descrive.QPK: ") + c.message) << c.text;
  }
}

TEST(LoadDescriptor, ADescriptorThatCannotBeReadIsNamedWithTheFaultInItalian) {
  namespace fs = std::filesystem;
  // make puts something unreadable in the descriptor's place. The link to itself has a relative
  // target, its own name, so following it leads back to it. /dev/zero has no end, so the limit
  // must hold while reading and cannot rest on a file size asked beforehand.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "è una cartella"},
      {"a link to itself", [](const fs::path& path) { fs::create_symlink(path.filename(), path); },
       "troppi collegamenti simbolici"},
      // A file without end is not read for ever.
      {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "oltre 64 KB"},
      {"one byte too long",
       [](const fs::path& path) {
         // A valid descriptor filled with blanks to 65537 bytes, one over the limit, so its length
         // is the only reason to refuse it.
         std::ofstream(path, std::ios::binary) << kValidDescriptor
                                               << std::string(64 * 1024 + 1 - kValidDescriptor.size(), ' ');
       },
       "oltre 64 KB"},
  };
  for (const auto& c : cases) {
    Session s;
    c.make(s.dir / "Descrive.QPK");
    EXPECT_EQ(LoadMessage(s), std::string("Impossibile leggere il file: Descrive.QPK (") + c.reason + ")") << c.what;
  }
}

TEST(LoadDescriptor, ADescriptorOf64KbIsRead) {
  Session s;
  // Exactly 65536 bytes, the largest size accepted; the blanks come after the last field and are
  // not read as items.
  s.WriteFile("Descrive.QPK", kValidDescriptor + std::string(64 * 1024 - kValidDescriptor.size(), ' '));
  EXPECT_EQ(LoadMessage(s), "no error");
}

TEST(OpenArchive, ARecordFileNameTooLongIsCutInTheMessage) {
  Session s;
  // LoadDescriptor accepts this name, as the check below shows. Only opening fails, because Linux
  // file systems commonly allow 255 bytes for a name.
  const std::string name(300, 'A');
  s.WriteFile("Descrive.QPK", name + "\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,0\r\n");
  ASSERT_EQ(LoadMessage(s), "no error");
  try {
    OpenArchive(s.program);
    ADD_FAILURE() << "the record file opened";
  } catch (const FatalError& error) {
    // The whole message is compared, so the name must be cut to 40 characters and the reason must
    // still follow it.
    EXPECT_EQ(cp437::ToUtf8(error.what()),
              "Impossibile aprire in lettura e scrittura l'archivio " + std::string(40, 'A') + "... (nome troppo lungo)");
  }
}
