// The food archive in data/: make_archive turns its table into exactly the
// shipped files, refuses a bad table, and the program reads the shipped
// archive as a sound food archive; the full archive it generates from the
// table opens in the program the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "archive/number_entry.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "platform/files/data_dir_lock.h"
#include "platform/text.h"
#include "support/session.h"

namespace {
namespace fs = std::filesystem;

// An unset variable gives an empty path, because a path can't be built from the null pointer
// getenv returns then. Joined with "data" or "make_archive", an empty path becomes relative to the
// current directory, so the tests count on both variables being set by whoever runs them.
fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

fs::path DataDir() { return FromEnvironment("MEVRA_SOURCE_DIR") / "data"; }

// Binary mode keeps the CR LF at the end of the records as it is on disk. A file that can't be
// opened reads as an empty string and raises no error, so a test that needs the file to be there
// checks fs::exists as well.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The single quotes keep the shell from splitting a path at its spaces. They hold only for paths
// that have no single quote themselves.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs make_archive with the arguments (already quoted), its messages into
// log; the exit status.
int RunMakeArchive(const std::string& arguments, const fs::path& log) {
  const fs::path tool = FromEnvironment("MEVRA_BINARY_DIR") / "make_archive";
  // Without the failure recorded here a missing tool could pass for a refusal: the bad table test
  // only asks for a status other than 0, and -1 is one.
  if (!fs::exists(tool)) {
    ADD_FAILURE() << "make_archive is not built: " << tool;
    return -1;
  }
  // The order of the redirections matters: standard output goes to the log first and standard
  // error then follows it there. The log is truncated on every run, so it holds the messages of
  // the last run only.
  const std::string command = Quoted(tool) + " " + arguments + " >" + Quoted(log) + " 2>&1";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code. The code is taken out of it only after a
  // normal exit; any other end gives -1, which no test names as a status it expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int MakeArchive(const fs::path& table, const fs::path& outputDir, const fs::path& log) {
  return RunMakeArchive(Quoted(table) + " " + Quoted(outputDir), log);
}

// The count is quoted so that an empty one still reaches the tool as an argument of its own.
// Unquoted it would vanish, and the table's path would be taken for the count.
int GenerateArchive(const std::string& count, const fs::path& outputDir, const fs::path& log) {
  return RunMakeArchive("--generate '" + count + "' " + Quoted(DataDir() / "alimenti.csv") + " " + Quoted(outputDir),
                        log);
}

const std::string kHeader =
    "nome,unita,quantita,grammi,densita,usda,kcal,proteine,lipidi,glucidi,ferro,calcio,descrizione_usda\n";

TEST(ShippedArchive, RebuildingFromTheTableGivesTheShippedFilesByteForByte) {
  Session s;
  const fs::path out = s.dir / "out";
  fs::create_directory(out);
  ASSERT_EQ(MakeArchive(DataDir() / "alimenti.csv", out, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    if (entry.path().filename() == kDataDirLockName) continue;
    ++files;
    const fs::path shipped = DataDir() / entry.path().filename();
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(shipped)) << shipped << " differs from the rebuilt file";
  }
  EXPECT_EQ(files, 3);  // the descriptor, the record file and the word table
}

TEST(ShippedArchive, IsNotRewrittenUnderARunningProgram) {
  Session s;
  const fs::path out = s.dir / "out";
  fs::create_directory(out);
  {
    // The lock lasts until the inner block closes. The second run comes after that point, with the
    // same table and directory, and shows that the lock alone caused the first refusal.
    const DataDirLock running(out);
    EXPECT_EQ(MakeArchive(DataDir() / "alimenti.csv", out, s.dir / "log"), 1);
    EXPECT_NE(ReadBytes(s.dir / "log").find("Un'altra copia di mevra sta usando la cartella dei dati"),
              std::string::npos)
        << ReadBytes(s.dir / "log");
    EXPECT_FALSE(fs::exists(out / "Descrive.QPK"));
  }
  EXPECT_EQ(MakeArchive(DataDir() / "alimenti.csv", out, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
}

TEST(ShippedArchive, WeighedCountedAndPouredFoodsGetTheirValuesPerReferenceQuantity) {
  Session s;
  // The quoted descriptions hold commas, so each must be read as one column or the row would have
  // too many. The three units exercise three ways to a weight: grams equal the quantity, a counted
  // food states its grams, and a poured one multiplies millilitres by density.
  s.WriteFile("table.csv", kHeader +
                               "PANE,gr.,100,100,,18033,271,8.8,3.5,50.1,2.94,78,\"BREAD,ITALIAN\"\n"
                               "UOVO,n. ,1,50,,01123,143,12.56,9.51,0.72,1.75,56,\"EGG,WHL,RAW,FRSH\"\n"
                               "LIQUORE,ml.,100,,1.18,14414,336,0.1,0.3,46.8,0.06,1,LIQUEUR\n");
  ASSERT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
  // The descriptor holds the record file's name and the record length, so it is loaded before the
  // archive is opened, and the archive is opened before a record is read.
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
  ReadRecord(s.program, 1);
  // The last two fields touch: "7818033" is 78 mg of calcium followed by the food number 18033. In
  // the egg's record "2801123" is 28 and 01123, whose leading zero survives because that field is
  // text. Iron is rounded to one decimal, 2.94 to 2.9.
  EXPECT_EQ(s.program.archive.recordBuffer, "PANE             gr.   100  271   8.8   3.5  50.1   2.9   7818033\r\n");
  // 50 g of egg: half of each value per 100 g, 71.5 kcal written as 72.
  ReadRecord(s.program, 2);
  EXPECT_EQ(s.program.archive.recordBuffer, "UOVO             n.      1   72   6.3   4.8   0.4   0.9   2801123\r\n");
  // 100 ml of a liqueur weigh 118 g: 396.5 kcal, 55.2 g of carbohydrate.
  ReadRecord(s.program, 3);
  EXPECT_EQ(s.program.archive.recordBuffer, "LIQUORE          ml.   100  397   0.1   0.4  55.2   0.1    114414\r\n");
}

TEST(ShippedArchive, ABadTableIsRefusedWithItsLineAndNothingIsWritten) {
  const std::string good = "RISO COTTO,gr.,100,100,,20451,130,2.38,0.21,28.59,0.2,3,RICE\n";
  // Each row breaks one rule and names a piece of the message for it. PANE MULTICEREALIX has 18
  // characters, one more than fits. The density typed as 0,99 splits into two columns, so it is
  // refused for its number of columns before its value can matter.
  const struct {
    std::string row, message;
  } cases[] = {
      {"PANE MULTICEREALIX,gr.,100,100,,28397,265,13.36,4.23,43.34,2.5,103,BREAD\n", "più lungo di 17"},
      {"Pane,gr.,100,100,,18033,271,8.8,3.5,50.1,2.94,78,BREAD\n", "maiuscolo"},
      {good, "ripetuto"},
      {"PANE,gr.,100,100,,18033,,8.8,3.5,50.1,2.94,78,BREAD\n", "manca il valore di kcal"},
      {"PANE,gr.,100,100,,18033,271,8.8,3.5,50.1,due,78,BREAD\n", "ferro non è un numero"},
      {"PANE,gr.,100,100,,1803,271,8.8,3.5,50.1,2.94,78,BREAD\n", "5 cifre"},
      {"PANE,gr.,100,100,,18033,271,8.8,3.5,50.1,2.94,78\n", "colonne"},
      // Found by the beginning of its name, RISO would find RISO COTTO first.
      {"RISO,gr.,100,100,,20450,360,6.61,0.58,79.34,0.8,9,RICE\n", "comincia allo stesso modo"},
      // The unit says how the quantity is measured and so how it is weighed.
      {"PANE,gr,100,100,,18033,271,8.8,3.5,50.1,2.94,78,BREAD\n", "unità sconosciuta"},
      {"PANE,kg.,100,100,,18033,271,8.8,3.5,50.1,2.94,78,BREAD\n", "unità sconosciuta"},
      {"PANE,gr.,100,50,,18033,271,8.8,3.5,50.1,2.94,78,BREAD\n", "i grammi sono la quantità"},
      {"UOVO,n. ,1,,,01123,143,12.56,9.51,0.72,1.75,56,EGG\n", "manca il valore di grammi"},
      {"UOVO,n. ,1,50,1.03,01123,143,12.56,9.51,0.72,1.75,56,EGG\n", "solo per gli alimenti in ml."},
      {"VINO,ml.,100,,,14096,85,0.07,0,2.61,0.46,8,WINE\n", "manca il valore di densita"},
      {"VINO,ml.,100,100,0.99,14096,85,0.07,0,2.61,0.46,8,WINE\n", "ha la densità, non i grammi"},
      {"VINO,ml.,100,,990,14096,85,0.07,0,2.61,0.46,8,WINE\n", "densità fuori"},
      {"VINO,ml.,100,,0.5,14096,85,0.07,0,2.61,0.46,8,WINE\n", "densità fuori"},
      {"VINO,ml.,100,,0,99,14096,85,0.07,0,2.61,0.46,8,WINE\n", "colonne"},
      {"VINO,ml.,100,,uno,14096,85,0.07,0,2.61,0.46,8,WINE\n", "densita non è un numero"},
  };
  for (const auto& c : cases) {
    // Every case gets a new directory, so a descriptor found at the end can only come from the run
    // just made.
    Session s;
    s.WriteFile("table.csv", kHeader + good + c.row);
    EXPECT_NE(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 0) << c.row;
    const std::string log = ReadBytes(s.dir / "log");
    // The line and the reason are looked for separately, so the wording between them is free to
    // change.
    EXPECT_NE(log.find("riga 3"), std::string::npos) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(s.dir / "Descrive.QPK")) << c.row;
  }
}

// The nutrient columns are per 100 g, and the two portion columns may stay empty. Recipes refer to
// a food by the number in the first column.
const std::string kUsdaHeader =
    "ndb_no,description,kcal,protein_g,fat_g,carbohydrate_g,iron_mg,calcium_mg,portion_g,portion\n";
// A dish is a run of consecutive rows with the same name. An ingredient is a food number or the
// name of another dish, and the row whose ingredient is "cotto" gives the cooked weight instead.
const std::string kRecipeHeader = "piatto,ingrediente,grammi,nota\n";

// The record of the named food in an archive's record file.
std::string RecordNamed(const fs::path& recordFile, const std::string& name) {
  const std::string records = ReadBytes(recordFile);
  // Records are 67 bytes long and follow each other with nothing between them. The condition
  // leaves out a shorter rest at the end, so no partial record is returned.
  for (std::size_t at = 0; at + 67 <= records.size(); at += 67) {
    // The name fills the first 17 bytes, padded on the right. The trimmed text must match in full,
    // so RISO would not find RISO COTTO.
    if (TrimmedRight(records.substr(at, 17)) == name) return records.substr(at, 67);
  }
  // An absent name, or an absent file, gives an empty string, which then fails against the record
  // a test expects.
  return "";
}

TEST(ShippedArchive, ADishTakesItsValuesPer100GramsCookedFromItsRecipe) {
  Session s;
  s.WriteFile("usda.csv", kUsdaHeader +
                              "00001,\"FOOD,ONE\",200,10,5,20,1,100,,\n"
                              "00002,WATER,0,0,0,0,0,10,30,1 fl oz\n");
  // SUGO: 100 g of each, cooked to 100 g: 200 kcal, 10 g protein, 5 g fat,
  // 20 g carbohydrate, 1 mg iron, 100 + 10 mg calcium.
  // PIATTO: 50 g of SUGO and 50 g of food 1 hold 100 + 100 kcal, 5 + 5 g
  // protein, 2.5 + 2.5 g fat, 10 + 10 g carbohydrate, 0.5 + 0.5 mg iron and
  // 55 + 50 mg calcium; cooked to 80 g, per 100 g that is 250 kcal, 12.5,
  // 6.25, 25 g, 1.25 mg and 131.25 mg; one piece of 40 g holds 100 kcal,
  // 5.0, 2.5, 10.0 g, 0.5 mg and 52.5 mg (halves go up).
  s.WriteFile("ricette.csv", kRecipeHeader +
                                 "SUGO,00001,100,\nSUGO,00002,100,acqua\nSUGO,cotto,100,\n"
                                 "PIATTO,SUGO,50,\nPIATTO,00001,50,\nPIATTO,cotto,80,\n");
  // A dish leaves its food number and nutrient cells empty and says "ricetta" in the last column.
  // Its weight still counts: one PIATTO of 40 g takes 0.4 of the values per 100 g, so 250 kcal
  // become 100.
  s.WriteFile("table.csv", kHeader +
                               "SUGO,gr.,100,100,,,,,,,,,ricetta\n"
                               "PIATTO,n. ,1,40,,,,,,,,,ricetta\n");
  ASSERT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
  const fs::path records = s.dir / "ALIMENTI.QPK";
  // The five blanks before the line end stand where other foods have their USDA number.
  EXPECT_EQ(RecordNamed(records, "SUGO"), "SUGO             gr.   100  200  10.0   5.0  20.0   1.0  110     \r\n");
  EXPECT_EQ(RecordNamed(records, "PIATTO"), "PIATTO           n.      1  100   5.0   2.5  10.0   0.5   53     \r\n");
}

// The record is read straight from the shipped file without running the tool, so it checks the
// shipped values against hand arithmetic. Halves go up here too: 92.5 kcal are written as 93, and
// 3.99 mg of calcium as 4.
TEST(ShippedArchive, TheShippedPolentaIsWhatItsRecipeGives) {
  // 250 g of cornmeal (USDA 20422: 370 kcal, 7.11 g protein, 1.75 g fat,
  // 79.45 g carbohydrate, 1.1 mg iron, 3 mg calcium per 100 g), 1000 g of
  // water (14411: 3 mg calcium) and 10 g of salt (02047: 0.33 mg iron, 24 mg
  // calcium) hold 925 kcal, 17.775 g protein, 4.375 g fat, 198.625 g
  // carbohydrate, 2.75 + 0.033 = 2.783 mg iron and 7.5 + 30 + 2.4 = 39.9 mg
  // calcium. Cooked down to 1000 g, 100 g of polenta hold 92.5 kcal, 1.78 g,
  // 0.44 g, 19.86 g, 0.28 mg and 3.99 mg.
  EXPECT_EQ(RecordNamed(DataDir() / "ALIMENTI.QPK", "POLENTA"),
            "POLENTA          gr.   100   93   1.8   0.4  19.9   0.3    4     \r\n");
}

TEST(ShippedArchive, TheShippedBreadAndBurrataAreWhatTheirRecipesGive) {
  // PANE COMUNE: 1000 g of flour 00 (20481: 364 kcal, 10.33 g protein, 0.98 g
  // fat, 76.31 g carbohydrate, 1.17 mg iron, 15 mg calcium per 100 g), 620 g
  // of water (3 mg calcium), 20 g of fresh yeast (18374: 105, 8.4, 1.9, 18.1,
  // 3.25, 19) and 20 g of salt (0.33 mg iron, 24 mg calcium) hold 3661 kcal,
  // 104.98 g, 10.18 g, 766.72 g, 12.416 mg and 150 + 18.6 + 3.8 + 4.8 =
  // 177.2 mg. Baked to 1410 g, 100 g hold 259.6 kcal, 7.445 g (a remainder of
  // 0.45 rounds up), 0.72 g, 54.38 g, 0.88 mg and 12.6 mg.
  EXPECT_EQ(RecordNamed(DataDir() / "ALIMENTI.QPK", "PANE COMUNE"),
            "PANE COMUNE      gr.   100  260   7.5   0.7  54.4   0.9   13     \r\n");
  // BURRATA, not cooked: 750 g of mozzarella (01026: 300, 22.17, 22.35, 2.19,
  // 0.44, 505) and 250 g of cream (01053: 340, 2.84, 36.08, 2.74, 0.1, 66)
  // hold 2250 + 850 kcal, 166.275 + 7.1 g, 167.625 + 90.2 g, 16.425 + 6.85 g,
  // 3.3 + 0.25 mg and 3787.5 + 165 mg in 1000 g.
  EXPECT_EQ(RecordNamed(DataDir() / "ALIMENTI.QPK", "BURRATA"),
            "BURRATA          gr.   100  310  17.3  25.8   2.3   0.4  395     \r\n");
}

TEST(ShippedArchive, TheEverydayWordsBecomeTheWordTableAndABadWordIsRefused) {
  const std::string foods = kHeader +
                            "RISO COTTO,gr.,100,100,,20451,130,2.38,0.21,28.59,0.2,3,RICE\n"
                            "FESA,gr.,100,100,,23324,150,22,6,0,2,5,BEEF\n";
  const std::string wordsHeader = "parola,alimento,nota\n";
  {
    Session s;
    s.WriteFile("table.csv", foods);
    // The note of a word with a food is for the reader; that of a word
    // without one is the reason the program shows, in code page 437.
    s.WriteFile("parole.csv", wordsHeader + "MANZO,FESA,la fettina\nRISOTTINO,RISO COTTO,\n"
                                            "COTECHINO,,\"manca, perché è cotto\"\n");
    ASSERT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
    EXPECT_EQ(ReadBytes(s.dir / "PAROLE.QPK"),
              "MANZO,FESA,\r\nRISOTTINO,RISO COTTO,\r\nCOTECHINO,,\"manca, perch\x82 \x8A cotto\"\r\n");
  }
  const struct {
    std::string row, message;
  } cases[] = {
      // RISO would find RISO COTTO by its name, never the word.
      {"RISO,FESA,\n", "\"RISO COTTO\" comincia con \"RISO\""},
      {"MANZO,VITELLO,\n", "alimento che non è nella tabella: \"VITELLO\""},
      {"LEPRE,,\n", "senza alimento ha la nota"},
      {"BUE,FESA,\n", "parola ripetuta"},
      {"bue,FESA,\n", "maiuscolo"},
      {"BUE,FESA\n", "colonne"},
  };
  for (const auto& c : cases) {
    Session s;
    s.WriteFile("table.csv", foods);
    s.WriteFile("parole.csv", wordsHeader + "BUE,FESA,\n" + c.row);
    EXPECT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 1) << c.row;
    const std::string log = ReadBytes(s.dir / "log");
    EXPECT_NE(log.find("parole.csv, riga 3: "), std::string::npos) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(s.dir / "Descrive.QPK")) << c.row;
    EXPECT_FALSE(fs::exists(s.dir / "PAROLE.QPK")) << c.row;
  }
}

TEST(ShippedArchive, ABadRecipeIsRefusedWithItsFileAndLine) {
  const std::string usda = kUsdaHeader + "00001,FOOD,200,10,5,20,1,100,,\n";
  const std::string dish = "PIATTO,gr.,100,100,,,,,,,,,ricetta\n";
  const struct {
    std::string recipes, table, message;
  } cases[] = {
      {"PIATTO,00009,100,\nPIATTO,cotto,80,\n", dish, "ricette.csv, riga 2: ingrediente che non è in usda.csv"},
      {"PIATTO,00001,100,\n", dish, "ricette.csv, riga 2: la ricetta di PIATTO non ha il peso cotto"},
      {"PIATTO,cotto,80,\n", dish, "ricette.csv, riga 2: la ricetta di PIATTO non ha ingredienti"},
      {"PIATTO,00001,100,\nPIATTO,cotto,120,\n", dish, "il peso cotto di PIATTO supera i suoi ingredienti"},
      {"PIATTO,00001,100,\nPIATTO,cotto,80,\nALTRO,00001,10,\nALTRO,cotto,10,\nPIATTO,00001,1,\n", dish,
       "ricette.csv, riga 6: ricetta ripetuta o spezzata"},
      {"PIATTO,00001,100,\nPIATTO,cotto,80,\n", "ALTRO,gr.,100,100,,,,,,,,,ricetta\n",
       "table.csv, riga 2: nessun numero USDA e nessuna ricetta"},
      {"PIATTO,00001,100,\nPIATTO,cotto,80,\n", "PIATTO,gr.,100,100,,,200,10,5,20,1,100,ricetta\n",
       "table.csv, riga 2: un piatto prende i valori dalla sua ricetta"},
  };
  for (const auto& c : cases) {
    Session s;
    s.WriteFile("usda.csv", usda);
    s.WriteFile("ricette.csv", kRecipeHeader + c.recipes);
    s.WriteFile("table.csv", kHeader + c.table);
    // The status is exactly 1, the one for input the tool refuses; a count it can't use gives 2 in
    // the generated archive's test.
    EXPECT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 1) << c.recipes;
    const std::string log = ReadBytes(s.dir / "log");
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(s.dir / "Descrive.QPK")) << c.recipes;
  }
  // Recipes need the USDA foods they take.
  Session s;
  // This session's directory has a recipe file but no usda.csv, so the run must stop at the absent
  // file and not at the ingredient.
  s.WriteFile("ricette.csv", kRecipeHeader + "PIATTO,00001,100,\nPIATTO,cotto,80,\n");
  s.WriteFile("table.csv", kHeader + dish);
  EXPECT_EQ(MakeArchive(s.dir / "table.csv", s.dir, s.dir / "log"), 1);
  EXPECT_NE(ReadBytes(s.dir / "log").find("usda.csv: file non trovato"), std::string::npos) << ReadBytes(s.dir / "log");
}

TEST(ShippedArchive, TheProgramReadsASoundFoodArchive) {
  Session s;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
    if (entry.path().extension() == ".QPK") fs::copy_file(entry.path(), s.dir / entry.path().filename());
  }
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
  const ArchiveDescriptor& descriptor = s.program.descriptor;
  ArchiveFile& archive = s.program.archive;

  ASSERT_EQ(descriptor.fieldCount, 10);
  EXPECT_EQ(descriptor.fields[1].width, 17);
  EXPECT_EQ(descriptor.fields[1].isKey, 1);
  EXPECT_EQ(descriptor.fields[2].width, 3);
  int widths = 0;
  for (int i = 1; i <= descriptor.fieldCount; ++i) {
    const FieldKind expected = i <= 2 ? FieldKind::Text : i <= 9 ? FieldKind::Number : FieldKind::DigitText;
    EXPECT_EQ(descriptor.fields[i].kind, expected) << "field " << i;
    widths += descriptor.fields[i].width;
  }
  EXPECT_EQ(descriptor.recordLength, widths + 2);

  std::ifstream table(DataDir() / "alimenti.csv");
  int foods = -1;  // the header
  for (std::string line; std::getline(table, line);) foods += !line.empty();
  EXPECT_GE(foods, 300);
  EXPECT_EQ(archive.recordCount, foods);
  EXPECT_EQ(archive.updatedCount, foods);  // every shipped name is locked
  EXPECT_EQ(archive.otherUpdatedCount, 0);
  EXPECT_GT(descriptor.baseRecord, foods + 100);  // room for the user's own foods
  EXPECT_LT(descriptor.baseRecord, 32000);
  EXPECT_EQ(fs::file_size(s.dir / (descriptor.archiveName + ".QPK")),
            static_cast<std::uintmax_t>(descriptor.baseRecord + 3) * descriptor.recordLength);

  std::vector<std::string> names;
  for (int32_t n = 1; n <= archive.recordCount; ++n) {
    ReadRecord(s.program, n);
    ASSERT_TRUE(archive.recordBuffer.ends_with("\r\n")) << "record " << n;
    UnpackRecord(s.program);
    const std::string name = TrimmedRight(archive.fieldValues[1]);
    EXPECT_FALSE(name.empty()) << "record " << n;
    for (const char c : name) EXPECT_TRUE(c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')) << name;
    for (const std::string& earlier : names) EXPECT_FALSE(earlier.starts_with(name)) << name << " after " << earlier;
    names.push_back(name);
    for (int i = 3; i <= 9; ++i) {
      const FieldSpec& field = descriptor.fields[i];
      EntrySettings entry;
      entry.entryWidth = field.width;
      entry.entryDecimals = field.decimals;
      const std::string& text = archive.fieldValues[i];
      EXPECT_EQ(FormatNumber(entry, NumberValue(text)), text) << name << ", field " << i;
    }
    EXPECT_GT(NumberValue(archive.fieldValues[3]), 0) << name;
    // The USDA number, or blanks for a dish computed from its recipe.
    const std::string& usda = archive.fieldValues[10];
    EXPECT_TRUE(usda.find_first_not_of("0123456789") == std::string::npos || usda == std::string(usda.size(), ' '))
        << name;
  }
  for (int32_t n = archive.recordCount + 1; n <= descriptor.baseRecord; ++n) {
    ReadRecord(s.program, n);
    ASSERT_EQ(archive.recordBuffer, std::string(descriptor.recordLength, ' ')) << "record " << n;
  }
  // The counters as the maintenance mode writes them: the first two
  // right-aligned, the third left-aligned.
  const std::string count = " " + std::to_string(foods);
  const std::string blanks(descriptor.recordLength, ' ');
  ReadRecord(s.program, descriptor.baseRecord + 1);
  EXPECT_EQ(archive.recordBuffer, blanks.substr(count.size()) + count);
  ReadRecord(s.program, descriptor.baseRecord + 2);
  EXPECT_EQ(archive.recordBuffer, blanks.substr(count.size()) + count);
  ReadRecord(s.program, descriptor.baseRecord + 3);
  EXPECT_EQ(archive.recordBuffer, " 0" + blanks.substr(2));
}
TEST(GeneratedArchive, IsAFullArchiveOfVariedFoodsThatTheProgramReadsTheSameOnEveryRun) {
  Session s;
  const fs::path again = s.dir / "again";
  fs::create_directory(again);
  std::ofstream(again / "PAROLE.QPK") << "an earlier archive's words\n";
  ASSERT_EQ(GenerateArchive("500", s.dir, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
  ASSERT_EQ(GenerateArchive("500", again, s.dir / "log"), 0) << ReadBytes(s.dir / "log");
  EXPECT_FALSE(fs::exists(again / "PAROLE.QPK")) << "a generated archive has no words";
  for (const char* name : {"Descrive.QPK", "ALIMENTI.QPK"}) {
    EXPECT_TRUE(ReadBytes(s.dir / name) == ReadBytes(again / name)) << name << " differs between two runs";
  }

  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
  const ArchiveDescriptor& descriptor = s.program.descriptor;
  ArchiveFile& archive = s.program.archive;
  EXPECT_EQ(descriptor.fieldCount, 10);
  EXPECT_EQ(descriptor.recordLength, 67);
  EXPECT_EQ(descriptor.baseRecord, 500);
  EXPECT_EQ(archive.recordCount, 500);
  EXPECT_EQ(archive.updatedCount, 500);
  EXPECT_EQ(archive.otherUpdatedCount, 0);
  EXPECT_EQ(fs::file_size(s.dir / "ALIMENTI.QPK"), 503u * 67);

  std::set<std::string> names, sortKeys, kcal;
  for (int32_t n = 1; n <= archive.recordCount; ++n) {
    ReadRecord(s.program, n);
    ASSERT_TRUE(archive.recordBuffer.ends_with("\r\n")) << "record " << n;
    UnpackRecord(s.program);
    const std::string name = TrimmedRight(archive.fieldValues[1]);
    ASSERT_GE(name.size(), 4u) << "record " << n;
    for (const char c : name) EXPECT_TRUE(c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')) << name;
    names.insert(name);
    sortKeys.insert(name.substr(0, 15));
    kcal.insert(archive.fieldValues[4]);
    for (int i = 3; i <= 9; ++i) {
      EntrySettings entry;
      entry.entryWidth = descriptor.fields[i].width;
      entry.entryDecimals = descriptor.fields[i].decimals;
      const std::string& text = archive.fieldValues[i];
      EXPECT_EQ(FormatNumber(entry, NumberValue(text)), text) << name << ", field " << i;
    }
  }
  // Names and values vary, and names repeat in the 15 characters a sort
  // compares, so that sorting and uniqueness have work to do.
  EXPECT_GT(names.size(), 400u);
  EXPECT_LT(sortKeys.size(), names.size());
  EXPECT_GT(kcal.size(), 200u);
}

TEST(GeneratedArchive, TakesOneTo31999Records) {
  // The counts sit on both sides of each limit: 1 and 31999 pass, 0 and 32000 don't. The others
  // are a negative number, digits followed by a letter, and an empty argument; all of these end
  // with status 2.
  const struct {
    std::string count;
    int status;
  } cases[] = {{"1", 0}, {"31999", 0}, {"0", 2}, {"32000", 2}, {"-5", 2}, {"12x", 2}, {"", 2}};
  for (const auto& c : cases) {
    Session s;
    EXPECT_EQ(GenerateArchive(c.count, s.dir, s.dir / "log"), c.status) << c.count << ": " << ReadBytes(s.dir / "log");
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(s.dir / "Descrive.QPK")) << c.count;
      // A refused count leaves no archive to open, and std::stoi below would throw on the empty
      // one.
      continue;
    }
    LoadDescriptor(s.program, "Descrive.QPK");
    OpenArchive(s.program);
    EXPECT_EQ(s.program.archive.recordCount, std::stoi(c.count));
    EXPECT_EQ(s.program.descriptor.baseRecord, std::stoi(c.count));
  }
}
}  // namespace
