// Makes the food archive that ships with the program: reads the food table
// (alimenti.csv) and writes "Descrive.QPK" and the record file it names.
// A food with no USDA number is a dish: its values come from its recipe in
// ricette.csv, beside the table, whose ingredients are the USDA foods copied
// into usda.csv there. The everyday words of parole.csv, beside the table
// too, become the word table "PAROLE.QPK" beside the archive.
// With --generate it writes instead a full archive of as many records as
// asked, the table's foods repeated with varied names and values, for
// measuring the program on an archive as large as it can hold.
#include <signal.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/number_entry.h"
#include "archive/number_format.h"
#include "archive/word_table.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/data_dir_lock.h"
#include "platform/text.h"

namespace {
const std::string kArchiveName = "ALIMENTI";
// Room for the user's own foods after the shipped ones.
constexpr int32_t kBaseRecord = 2000;
// The most records an archive holds.
constexpr int32_t kMostRecords = 31999;

// The food record, field by field: name, unit text, reference quantity, then
// kcal, protein, fat, carbohydrate (g), iron and calcium (mg) per reference
// quantity, and the number of the USDA food the values come from.
const std::array<FieldSpec, 10> kFields = {{
    {"Alimento", 17, FieldKind::Text, 1, 0, 0},
    {"Un.", 3, FieldKind::Text, 0, 0, 0},
    {"Quant.", 6, FieldKind::Number, 0, 0, 0},
    {"KCal.", 5, FieldKind::Number, 0, 1, 0},
    {"Prot.", 6, FieldKind::Number, 0, 1, 1},
    {"Lip.", 6, FieldKind::Number, 0, 1, 1},
    {"Glu.", 6, FieldKind::Number, 0, 1, 1},
    {"Fe mg", 6, FieldKind::Number, 0, 1, 1},
    {"Ca mg", 5, FieldKind::Number, 0, 1, 0},
    {"USDA", 5, FieldKind::DigitText, 0, 0, 0},
}};

// The table's columns: the archive's first three fields, the weight in grams
// of the reference quantity (for foods weighed or counted) or the density in
// g/ml (for foods measured by volume), the USDA number, the six USDA values
// per 100 g in field order, and the USDA description (for the reader only).
const std::vector<std::string> kColumns = {"nome",     "unita",  "quantita", "grammi", "densita", "usda",  "kcal",
                                           "proteine", "lipidi", "glucidi",  "ferro",  "calcio",  "descrizione_usda"};
constexpr std::size_t kFirstValueColumn = 6;
constexpr std::size_t kValueCount = 6;

// The units of field 2: weighed, measured by volume, counted by the piece.
const std::string kGrams = "gr.", kMillilitres = "ml.", kPieces = "n. ";
// The densities of foods and drinks lie between spirits and syrups; outside
// this range the column holds a mistake, such as a density in g/l.
constexpr double kLeastDensity = 0.7, kGreatestDensity = 1.5;

std::size_t Width(std::size_t field) { return static_cast<std::size_t>(kFields[field].width); }

struct Food {
  int line = 0;  // in the table, for messages
  std::string name, unit, usda;
  double quantity = 0;
  std::array<double, kValueCount> values{};  // per reference quantity
};

struct TableError {
  int line;
  std::string what;
  std::filesystem::path file;  // empty for the food table itself
};

[[noreturn]] void Refuse(int line, const std::string& what) { throw TableError{line, what, {}}; }

using Values = std::array<double, kValueCount>;  // kcal, protein, fat, carbohydrate, iron, calcium

// The values per 100 g of each dish, by its name.
using Recipes = std::map<std::string, Values>;

// One line of comma-separated values; a value in double quotes may hold
// commas, and "" inside it stands for one quote.
std::vector<std::string> SplitCsvLine(const std::string& text, int line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        cells.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  if (quoted) Refuse(line, "virgolette non chiuse");
  return cells;
}

double NonNegativeNumber(const std::string& text, const std::string& column, int line) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty()) Refuse(line, "manca il valore di " + column);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
    Refuse(line, column + " non è un numero valido: \"" + text + "\"");
  }
  return value;
}

bool IsPrintableAscii(const std::string& text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// A name as the archive writes names: upper case, plain ASCII, no blanks at
// its ends, and at most longest characters (the name field's width).
void CheckName(const std::string& name, int line, std::size_t longest = Width(0)) {
  if (name.empty()) Refuse(line, "manca il nome");
  if (name.size() > longest) {
    Refuse(line, "nome più lungo di " + std::to_string(longest) + " caratteri: \"" + name + "\"");
  }
  if (name.front() == ' ' || name.back() == ' ') Refuse(line, "nome con spazi all'inizio o alla fine: \"" + name + "\"");
  if (!IsPrintableAscii(name)) Refuse(line, "nome con caratteri non ASCII: \"" + name + "\"");
  if (name.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
    Refuse(line, "nome non in maiuscolo: \"" + name + "\"");
  }
}

// The weight in grams of the reference quantity: the quantity itself for a
// weighed food, the weight of that many pieces for a counted one, and volume
// times density for a drink, whose USDA values are per 100 g.
double ReferenceWeight(const Food& food, const std::string& gramsText, const std::string& densityText, int line) {
  if (food.unit == kMillilitres) {
    if (!gramsText.empty()) Refuse(line, "un alimento in ml. ha la densità, non i grammi");
    const double density = NonNegativeNumber(densityText, kColumns[4], line);
    if (density < kLeastDensity || density > kGreatestDensity) {
      Refuse(line, "densità fuori dall'intervallo 0.7-1.5 g/ml: \"" + densityText + "\"");
    }
    return food.quantity * density;
  }
  if (!densityText.empty()) Refuse(line, "la densità vale solo per gli alimenti in ml.");
  const double grams = NonNegativeNumber(gramsText, kColumns[3], line);
  if (grams <= 0) Refuse(line, "i grammi devono essere più di 0");
  if (food.unit == kGrams && grams != food.quantity) Refuse(line, "per un alimento in gr. i grammi sono la quantità");
  return grams;
}

// The values per 100 g of the row: USDA's, or for a dish (no USDA number)
// those of its recipe.
Values ValuesPer100g(const std::vector<std::string>& cells, const std::string& name, const Recipes& recipes,
                     int line) {
  Values values{};
  if (cells[5].empty()) {
    for (std::size_t k = 0; k < kValueCount; ++k) {
      if (!cells[kFirstValueColumn + k].empty()) Refuse(line, "un piatto prende i valori dalla sua ricetta");
    }
    const auto recipe = recipes.find(name);
    if (recipe == recipes.end()) Refuse(line, "nessun numero USDA e nessuna ricetta per \"" + name + "\"");
    return recipe->second;
  }
  if (cells[5].size() != Width(9) || cells[5].find_first_not_of("0123456789") != std::string::npos) {
    Refuse(line, "il numero USDA deve avere 5 cifre: \"" + cells[5] + "\"");
  }
  for (std::size_t k = 0; k < kValueCount; ++k) {
    const std::size_t column = kFirstValueColumn + k;
    values[k] = NonNegativeNumber(cells[column], kColumns[column], line);
  }
  return values;
}

Food ParseFood(const std::vector<std::string>& cells, const Recipes& recipes, int line) {
  Food food;
  food.line = line;
  food.name = cells[0];
  CheckName(food.name, line);
  food.unit = cells[1];
  if (food.unit != kGrams && food.unit != kMillilitres && food.unit != kPieces) {
    Refuse(line, "unità sconosciuta: \"" + food.unit + "\" (ammesse \"gr.\", \"ml.\", \"n. \")");
  }
  food.quantity = NonNegativeNumber(cells[2], kColumns[2], line);
  if (food.quantity <= 0 || food.quantity != std::floor(food.quantity)) {
    Refuse(line, "la quantità deve essere un numero intero positivo: \"" + cells[2] + "\"");
  }
  const double grams = ReferenceWeight(food, cells[3], cells[4], line);
  food.usda = cells[5];
  // The values are per 100 g; the archive's are per reference quantity.
  const Values per100g = ValuesPer100g(cells, food.name, recipes, line);
  for (std::size_t k = 0; k < kValueCount; ++k) food.values[k] = per100g[k] * grams / 100;
  return food;
}

struct Row {
  int line;
  std::vector<std::string> cells;
};

// The rows of a CSV file after its header, which must be the one given, each
// with as many cells; blank lines are skipped.
std::vector<Row> ReadRows(const std::filesystem::path& path, const std::vector<std::string>& header) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse(0, "file non trovato");
  std::vector<Row> rows;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (line == 1) {
      if (SplitCsvLine(text, line) != header) Refuse(line, "intestazione diversa da quella attesa");
    } else if (!text.empty()) {
      rows.push_back({line, SplitCsvLine(text, line)});
      const std::size_t cells = rows.back().cells.size();
      if (cells != header.size()) {
        Refuse(line, std::to_string(cells) + " colonne invece di " + std::to_string(header.size()));
      }
    }
  }
  if (line == 0) Refuse(0, "file vuoto");
  return rows;
}

// The same reading, its faults named after the file.
template <typename Reading>
auto InFile(const std::filesystem::path& path, Reading reading) {
  try {
    return reading();
  } catch (TableError& error) {
    error.file = path;
    throw;
  }
}

// The USDA foods the recipes take, as the USDA reference table gives them:
// the number, the description, the six values per 100 g, the first portion.
const std::vector<std::string> kUsdaColumns = {"ndb_no",         "description", "kcal",       "protein_g", "fat_g",
                                               "carbohydrate_g", "iron_mg",     "calcium_mg", "portion_g", "portion"};
constexpr std::size_t kFirstUsdaValue = 2;

std::map<std::string, Values> ReadUsda(const std::filesystem::path& path) {
  return InFile(path, [&] {
    std::map<std::string, Values> foods;
    for (const Row& row : ReadRows(path, kUsdaColumns)) {
      Values values{};
      for (std::size_t k = 0; k < kValueCount; ++k) {
        values[k] = NonNegativeNumber(row.cells[kFirstUsdaValue + k], kUsdaColumns[kFirstUsdaValue + k], row.line);
      }
      if (!foods.emplace(row.cells[0], values).second) Refuse(row.line, "numero USDA ripetuto: " + row.cells[0]);
    }
    return foods;
  });
}

// A recipe is a run of rows of one dish: each ingredient in raw grams, a
// USDA number or an earlier dish, and one row "cotto" with the weight of the
// dish once cooked. Its values per 100 g are those of the ingredients summed
// over the cooked weight.
const std::vector<std::string> kRecipeColumns = {"piatto", "ingrediente", "grammi", "nota"};
const std::string kCookedWeight = "cotto";

Recipes ReadRecipes(const std::filesystem::path& path, const std::map<std::string, Values>& usda) {
  return InFile(path, [&] {
    Recipes recipes;
    std::string dish;
    Values total{};
    double ingredientGrams = 0, cookedGrams = 0;
    int dishLine = 0;
    const auto finish = [&] {
      if (dish.empty()) return;
      if (ingredientGrams == 0) Refuse(dishLine, "la ricetta di " + dish + " non ha ingredienti");
      if (cookedGrams == 0) Refuse(dishLine, "la ricetta di " + dish + " non ha il peso cotto");
      if (cookedGrams > ingredientGrams) Refuse(dishLine, "il peso cotto di " + dish + " supera i suoi ingredienti");
      for (double& value : total) value = value / cookedGrams * 100;
      recipes[dish] = total;
    };
    for (const Row& row : ReadRows(path, kRecipeColumns)) {
      const std::string& name = row.cells[0];
      if (name != dish) {
        finish();
        CheckName(name, row.line);
        if (recipes.contains(name)) Refuse(row.line, "ricetta ripetuta o spezzata: \"" + name + "\"");
        dish = name;
        total = {};
        ingredientGrams = cookedGrams = 0;
        dishLine = row.line;
      }
      const std::string& ingredient = row.cells[1];
      const double grams = NonNegativeNumber(row.cells[2], kRecipeColumns[2], row.line);
      if (grams <= 0) Refuse(row.line, "i grammi devono essere più di 0");
      if (ingredient == kCookedWeight) {
        if (cookedGrams != 0) Refuse(row.line, "due pesi cotti per " + dish);
        cookedGrams = grams;
        continue;
      }
      const auto food = usda.find(ingredient);
      const auto earlier = recipes.find(ingredient);
      if (food == usda.end() && earlier == recipes.end()) {
        Refuse(row.line, "ingrediente che non è in usda.csv né una ricetta precedente: \"" + ingredient + "\"");
      }
      const Values& per100g = food != usda.end() ? food->second : earlier->second;
      for (std::size_t k = 0; k < kValueCount; ++k) total[k] += per100g[k] * grams / 100;
      ingredientGrams += grams;
    }
    finish();
    return recipes;
  });
}

// The recipes beside the table, when there are any.
Recipes ReadRecipesBeside(const std::filesystem::path& table) {
  const std::filesystem::path dir = table.parent_path();
  if (!std::filesystem::exists(dir / "ricette.csv")) return {};
  return ReadRecipes(dir / "ricette.csv", ReadUsda(dir / "usda.csv"));
}

std::vector<Food> ReadTable(const std::filesystem::path& path) {
  const Recipes recipes = ReadRecipesBeside(path);
  std::vector<Food> foods;
  int line = 0;
  for (const Row& row : ReadRows(path, kColumns)) {
    line = row.line;
    Food food = ParseFood(row.cells, recipes, line);
    // A food is found again by the beginning of its name, first match in
    // record order: no earlier name may begin with this one.
    for (const Food& earlier : foods) {
      if (earlier.name == food.name) Refuse(line, "nome ripetuto: \"" + food.name + "\"");
      if (earlier.name.starts_with(food.name)) {
        Refuse(line, "\"" + food.name + "\" viene dopo \"" + earlier.name + "\", che comincia allo stesso modo");
      }
    }
    foods.push_back(std::move(food));
  }
  if (foods.empty()) Refuse(line, "nessun alimento");
  return foods;
}

// The everyday words: each names a food of the table, or none and says why
// the archive leaves that food out. A word that a name begins with would
// never be looked up, as the name is found first.
const std::vector<std::string> kWordColumns = {"parola", "alimento", "nota"};
// A word may be longer than a name: what is typed finds the words it begins.
constexpr std::size_t kLongestWord = 40;

std::vector<EverydayWord> ReadWords(const std::filesystem::path& path, const std::vector<Food>& foods) {
  return InFile(path, [&] {
    std::vector<EverydayWord> words;
    for (const Row& row : ReadRows(path, kWordColumns)) {
      const std::string &word = row.cells[0], &food = row.cells[1], &note = row.cells[2];
      CheckName(word, row.line, kLongestWord);
      for (const Food& named : foods) {
        if (named.name.starts_with(word)) Refuse(row.line, "\"" + named.name + "\" comincia con \"" + word + "\"");
      }
      if (food.empty()) {
        if (note.empty()) Refuse(row.line, "una parola senza alimento ha la nota che dice perché");
      } else if (std::ranges::none_of(foods, [&](const Food& named) { return named.name == food; })) {
        Refuse(row.line, "alimento che non è nella tabella: \"" + food + "\"");
      }
      for (const EverydayWord& earlier : words) {
        if (earlier.word == word && earlier.food == food) Refuse(row.line, "parola ripetuta: \"" + word + "\"");
      }
      words.push_back({word, food, food.empty() ? cp437::FromUtf8(note) : ""});
    }
    return words;
  });
}

// The words beside the table, when there are any.
std::vector<EverydayWord> ReadWordsBeside(const std::filesystem::path& table, const std::vector<Food>& foods) {
  const std::filesystem::path words = table.parent_path() / "parole.csv";
  return std::filesystem::exists(words) ? ReadWords(words, foods) : std::vector<EverydayWord>{};
}

int RecordLength() {
  int length = 2;  // CR LF
  for (const FieldSpec& field : kFields) length += field.width;
  return length;
}

std::string NumberField(double value, const FieldSpec& field, const Food& food) {
  EntrySettings entry;
  entry.entryWidth = field.width;
  entry.entryDecimals = field.decimals;
  const std::string text = FormatNumber(entry, value);
  // A number that needs the sign's place (or more) does not fit the field.
  if (text.front() != ' ') Refuse(food.line, field.name + " di " + food.name + " non sta nel campo: " + text);
  return text;
}

std::string Record(const Food& food) {
  std::string record = LeftAligned(food.name, Width(0)) + LeftAligned(food.unit, Width(1)) +
                       NumberField(food.quantity, kFields[2], food);
  for (std::size_t k = 0; k < kValueCount; ++k) record += NumberField(food.values[k], kFields[3 + k], food);
  return record + LeftAligned(food.usda, Width(9)) + "\r\n";
}

// A counter as the maintenance mode writes it: a whole record, with no line end.
std::string ControlRecord(int32_t value, bool rightAligned) {
  return ControlRecordText(value, RecordLength(), rightAligned);
}

std::string Descriptor(int32_t baseRecord) {
  std::ostringstream text;
  text << kArchiveName << "\r\n" << RecordLength() << "\r\n" << baseRecord << "\r\n" << kFields.size() << "\r\n";
  for (const FieldSpec& field : kFields) {
    const bool quote = field.name.find(',') != std::string::npos;
    text << (quote ? "\"" + field.name + "\"" : field.name) << ',' << field.width << ','
         << static_cast<int>(field.kind) << ',' << field.isKey << ',' << field.inTotals << ',' << field.decimals
         << "\r\n";
  }
  return text.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

// The same numbers on every machine and every run (splitmix64), so that a
// generated archive is always the same bytes.
class Sequence {
 public:
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_ = 0;
};

// One of the table's foods taken at random, its name cut to leave room for
// a variant number of two digits and its values scaled by 0.75 to 1.25:
// names repeat in their first 15 characters often enough for "Unico" to
// drop records, and values differ from record to record.
Food VariedFood(const std::vector<Food>& foods, Sequence& random) {
  Food food = foods[random.Next() % foods.size()];
  const uint64_t variant = random.Next() % 100;
  food.name = TrimmedRight(food.name.substr(0, Width(0) - 3)) + " " + std::to_string(variant / 10) +
              std::to_string(variant % 10);
  const double factor = 0.75 + static_cast<double>(random.Next() % 51) / 100;
  for (double& value : food.values) value *= factor;
  return food;
}

struct Archive {
  std::string descriptor, records;
  int32_t recordCount = 0;
};

// The shipped archive: the table's foods as records 1 to n, then blank
// records up to the base record.
Archive ShippedArchive(const std::vector<Food>& foods) {
  if (foods.size() > static_cast<std::size_t>(kBaseRecord)) {
    Refuse(foods.back().line, "troppi alimenti: al massimo " + std::to_string(kBaseRecord));
  }
  Archive archive{Descriptor(kBaseRecord), "", static_cast<int32_t>(foods.size())};
  for (const Food& food : foods) archive.records += Record(food);
  for (int32_t n = archive.recordCount; n < kBaseRecord; ++n) archive.records += std::string(RecordLength(), ' ');
  return archive;
}

// A full archive of count records made from the table's foods.
Archive GeneratedArchive(const std::vector<Food>& foods, int32_t count) {
  Archive archive{Descriptor(count), "", count};
  archive.records.reserve(static_cast<std::size_t>(count + 3) * RecordLength());
  Sequence random;
  for (int32_t n = 0; n < count; ++n) archive.records += Record(VariedFood(foods, random));
  return archive;
}

bool ReadCount(const std::string& text, int32_t& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 1 && count <= kMostRecords;
}

void Usage() {
  std::cerr << "uso: make_archive <alimenti.csv> <cartella di uscita>\n"
               "     make_archive --generate <numero di record> <alimenti.csv> <cartella di uscita>\n";
}
}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails and is reported, instead of killing the tool.
  signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool generate = args.size() == 4 && args[0] == "--generate";
  if (!generate && (args.size() != 2 || args[0].starts_with("--"))) {
    Usage();
    return 2;
  }
  int32_t count = 0;
  if (generate && !ReadCount(args[1], count)) {
    std::cerr << "make_archive: il numero di record va da 1 a " << kMostRecords << ": \"" << args[1] << "\"\n";
    return 2;
  }
  const std::filesystem::path table = args[args.size() - 2], outputDir = args.back();
  Archive archive;
  std::string wordTable;  // written only when there are words
  try {
    const std::vector<Food> foods = ReadTable(table);
    archive = generate ? GeneratedArchive(foods, count) : ShippedArchive(foods);
    // A generated archive's names are not the table's, so its words would find nothing.
    if (const auto words = generate ? std::vector<EverydayWord>{} : ReadWordsBeside(table, foods); !words.empty()) {
      wordTable = WordTableText(words);
    }
  } catch (const TableError& error) {
    const std::filesystem::path& file = error.file.empty() ? table : error.file;
    std::cerr << file.string() << (error.line > 0 ? ", riga " + std::to_string(error.line) : "") << ": "
              << error.what << '\n';
    return 1;
  }
  // Every food is "updated", so its name is locked in the record editor.
  archive.records += ControlRecord(archive.recordCount, true) + ControlRecord(archive.recordCount, true) +
                     ControlRecord(0, false);

  // A running program must not have its archive rewritten under it.
  std::optional<DataDirLock> lock;
  try {
    lock.emplace(outputDir);
  } catch (const FatalError& error) {
    std::cerr << "make_archive: " << cp437::ToUtf8(error.what()) << '\n';
    return 1;
  }
  const std::filesystem::path recordFile = outputDir / (kArchiveName + ".QPK"), words = outputDir / kWordTableFileName;
  const auto writeWords = [&] {
    if (!wordTable.empty()) return WriteFile(words, wordTable);
    std::error_code error;  // without words, an earlier word table must not stay beside the new archive
    std::filesystem::remove(words, error);
    return !error;
  };
  if (!WriteFile(outputDir / "Descrive.QPK", archive.descriptor) || !WriteFile(recordFile, archive.records) ||
      !writeWords()) {
    std::cerr << "make_archive: impossibile scrivere in " << outputDir.string() << '\n';
    return 1;
  }
  std::cout << archive.recordCount << (generate ? " record scritti in " : " alimenti scritti in ")
            << recordFile.string() << '\n';
  return 0;
}
