// Reading the archive's descriptor, and the messages for broken ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "support/session.h"

namespace {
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
  s.WriteFile("Descrive.QPK",
              "  CIBI  \r\n40,200\n3\r\n"
              "\"Nome, breve\",12,0,1,0,0\r\n"
              "  Quantità di riferimento  ,5,1,0,1,-1\r\n"
              "\"Cod\" ,7,2,0,0,0\r\n"
              "anything after the last field is not read, \"");
  ASSERT_EQ(LoadMessage(s), "no error");
  const ArchiveDescriptor& d = s.program.descriptor;
  EXPECT_EQ(d.archiveName, "CIBI");
  EXPECT_EQ(d.recordLength, 40);
  EXPECT_EQ(d.baseRecord, 200);
  EXPECT_EQ(d.fieldCount, 3);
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

TEST(LoadDescriptor, AMissingDescriptorIsNotFound) {
  Session s;
  EXPECT_EQ(LoadMessage(s), "File non trovato: Descrive.QPK");
}

TEST(LoadDescriptor, BrokenDescriptorsAreNamedWithTheItemAndTheFault) {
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
      {"CIBI\r\n20\r\n100\r\n1\r\nNome,17,0,1,0,40000\r\n",
       "voce 10 (decimali del campo 1): numero fuori dai limiti da -32768 a 32767"},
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

TEST(LoadDescriptor, ADescriptorThatIsAFolderIsNamedWithTheFault) {
  Session s;
  std::filesystem::create_directory(s.dir / "Descrive.QPK");
  EXPECT_EQ(LoadMessage(s), "Impossibile leggere il file: Descrive.QPK (è una cartella)");
}
