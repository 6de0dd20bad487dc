// The word an Italian types first for an everyday food finds that food as
// the first one the intake screen offers, on the shipped archive with its
// word table: by the start of a name, by an everyday word, or by the
// singular or the plural; a food left out says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "diet/intake.h"
#include "platform/text.h"
#include "support/session.h"

namespace {
namespace fs = std::filesystem;

void CopyShippedArchive(const fs::path& dir) {
  const fs::path data = fs::path(std::getenv("MEVRA_SOURCE_DIR")) / "data";
  for (const char* name : {"Descrive.QPK", "ALIMENTI.QPK", "PAROLE.QPK"}) fs::copy_file(data / name, dir / name);
}

// The name typed and Enter on the intake screen over the shipped archive;
// false when the script ran out, as the screen waits for the next key.
bool TypeName(Session& s, const std::string& typed) {
  CopyShippedArchive(s.dir);
  return s.Run(typed + "{Enter}", [](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    EditIntake(p);
  });
}

TEST(EverydayWords, FindTheirFoodFirst) {
  const struct {
    const char *typed, *food;
  } cases[] = {
      {"pane", "PANE COMUNE"},
      {"ciabatta", "CIABATTA"},
      {"grissini", "GRISSINI"},
      {"taralli", "TARALLI"},
      {"focaccia", "FOCACCIA"},
      {"pizza", "PIZZA MARGHERITA"},
      {"cornetto", "CORNETTO"},
      {"brioche", "BRIOCHE"},
      {"fette biscottate", "FETTE BISCOTTATE"},
      {"pasta", "PASTA DI SEMOLA"},
      {"gnocchi", "GNOCCHI DI PATATE"},
      {"lasagne", "LASAGNE AL FORNO"},
      {"riso", "RISO"},
      {"risotto", "RISOTTO"},
      {"polenta", "POLENTA"},
      {"farina", "FARINA 00"},
      {"fagioli", "FAGIOLI SECCHI"},
      {"ceci", "CECI"},
      {"lenticchie", "LENTICCHIE"},
      {"piselli", "PISELLI FRESCHI"},
      {"fave", "FAVE FRESCHE"},
      {"mela", "MELA"},
      {"pera", "PERA"},
      {"banana", "BANANA"},
      {"arancia", "ARANCIA"},
      {"mandarino", "MANDARINO"},
      {"limone", "LIMONE"},
      {"pesca", "PESCA"},
      {"albicocca", "ALBICOCCA"},
      {"prugna", "PRUGNA"},
      {"fragole", "FRAGOLE"},
      {"ciliegie", "CILIEGIE"},
      {"uva", "UVA"},
      {"kiwi", "KIWI"},
      {"fico", "FICO"},
      {"anguria", "ANGURIA"},
      {"melone", "MELONE"},
      {"ananas", "ANANAS"},
      {"pomodoro", "POMODORO"},
      {"patata", "PATATA"},
      {"carota", "CAROTA"},
      {"cipolla", "CIPOLLA"},
      {"zucchina", "ZUCCHINA"},
      {"melanzana", "MELANZANA"},
      {"peperone", "PEPERONE ROSSO"},
      {"finocchio", "FINOCCHIO"},
      {"cetriolo", "CETRIOLO"},
      {"carciofo", "CARCIOFO"},
      {"spinaci", "SPINACI"},
      {"lattuga", "LATTUGA"},
      {"sedano", "SEDANO"},
      {"aglio", "AGLIO"},
      {"funghi", "FUNGHI CHAMPIGNON"},
      {"pepe", "PEPE"},
      {"minestrone", "MINESTRONE"},
      {"pure'", "PURE' DI PATATE"},
      {"pollo", "POLLO"},
      {"tacchino", "TACCHINO"},
      {"vitello", "VITELLO"},
      {"coniglio", "CONIGLIO"},
      {"salsiccia", "SALSICCIA"},
      {"prosciutto", "PROSCIUTTO CRUDO"},
      {"salame", "SALAME"},
      {"mortadella", "MORTADELLA"},
      {"bresaola", "BRESAOLA"},
      {"tonno", "TONNO SOTT'OLIO"},
      {"salmone", "SALMONE"},
      {"merluzzo", "MERLUZZO"},
      {"gamberi", "GAMBERI"},
      {"cozze", "COZZE"},
      {"uovo", "UOVO"},
      {"latte", "LATTE INTERO"},
      {"yogurt", "YOGURT INTERO"},
      {"mozzarella", "MOZZARELLA"},
      {"parmigiano", "PARMIGIANO"},
      {"grana", "GRANA PADANO"},
      {"ricotta", "RICOTTA"},
      {"provola", "PROVOLA"},
      {"mascarpone", "MASCARPONE"},
      {"stracchino", "STRACCHINO"},
      {"crescenza", "CRESCENZA"},
      {"burro", "BURRO"},
      {"olio", "OLIO DI OLIVA"},
      {"zucchero", "ZUCCHERO"},
      {"miele", "MIELE"},
      {"marmellata", "MARMELLATA"},
      {"cioccolato", "CIOCCOLATO FOND."},
      {"gelato", "GELATO ALLA CREMA"},
      {"crostata", "CROSTATA"},
      {"tiramisu'", "TIRAMISU'"},
      {"panettone", "PANETTONE"},
      {"pandoro", "PANDORO"},
      {"amaretti", "AMARETTI"},
      {"cantucci", "CANTUCCI"},
      {"biscotti", "BISCOTTI FROLLINI"},
      {"caffe'", "CAFFE' ESPRESSO"},
      {"cappuccino", "CAPPUCCINO"},
      {"te'", "TE'"},
      {"acqua", "ACQUA"},
      {"vino", "VINO ROSSO"},
      {"birra", "BIRRA"},
      {"prosecco", "PROSECCO"},
      {"spumante", "SPUMANTE"},
      {"limoncello", "LIMONCELLO"},
      {"aranciata", "ARANCIATA"},
      {"ragu'", "RAGU'"},
      {"pesto", "PESTO"},
      {"noci", "NOCI"},
      {"mandorle", "MANDORLE"},
      // The name of the dish or the shape, a food of its own.
      {"spaghetti", "SPAGHETTI"},
      {"penne", "PENNE"},
      {"fusilli", "FUSILLI"},
      {"rigatoni", "RIGATONI"},
      {"maccheroni", "MACCHERONI"},
      {"linguine", "LINGUINE"},
      {"farfalle", "FARFALLE"},
      {"orecchiette", "ORECCHIETTE"},
      {"bucatini", "BUCATINI"},
      {"tagliatelle", "TAGLIATELLE"},
      {"fettuccine", "FETTUCCINE"},
      {"pappardelle", "PAPPARDELLE"},
      {"insalata", "INSALATA"},
      {"burrata", "BURRATA"},
      {"asiago", "ASIAGO"},
      {"taleggio", "TALEGGIO"},
      {"speck", "SPECK"},
      {"coppa", "COPPA"},
      // Everyday words of the word table.
      {"manzo", "FESA DI MANZO"},
      {"fettina", "FESA DI MANZO"},
      {"affettato", "PROSCIUTTO COTTO"},
      {"crudo", "PROSCIUTTO CRUDO"},
      {"gamberetto", "GAMBERI"},
      {"panino", "ROSETTA"},
      {"pancarrè", "PANE IN CASSETTA"},
      {"nutella", "CREMA DI NOCCIOLE"},
      {"coca cola", "COLA"},
      {"espresso", "CAFFE' ESPRESSO"},
      {"pomodorini", "POMODORO"},
      {"yoghurt", "YOGURT INTERO"},
      {"fior di latte", "MOZZARELLA"},
      {"minestra", "MINESTRONE"},
      {"cocomero", "ANGURIA"},
      {"formaggio", "PARMIGIANO"},
      {"formaggio fuso", "FORMAGGINO"},
      {"branzino", "SPIGOLA"},
      {"olio d'oliva", "OLIO DI OLIVA"},
      {"insalata mista", "INSALATA"},
      {"cioccolato al l", "CIOCCOLATO LATTE"},
      {"parmigiano regg", "PARMIGIANO"},
      {"latte parzialme", "LATTE PARZ.SCREM."},
      {"olio di semi", "OLIO DI GIRASOLE"},
      {"vodka", "SUPERALCOLICI"},
      {"prugna secca", "PRUGNE SECCHE"},
      {"broccoletti", "CIME DI RAPA"},
      // The singular or the plural of a name or of a word.
      {"fragola", "FRAGOLE"},
      {"ciliegia", "CILIEGIE"},
      {"biscotto", "BISCOTTI FROLLINI"},
      {"gamberetti", "GAMBERI"},
      {"gambero", "GAMBERI"},
      {"affettati", "PROSCIUTTO COTTO"},
      {"salumi", "PROSCIUTTO COTTO"},
      {"arance", "ARANCIA"},
      {"zucchine", "ZUCCHINA"},
      {"zucchini", "ZUCCHINA"},
      {"melanzane", "MELANZANA"},
      {"carote", "CAROTA"},
      {"peperoni", "PEPERONE ROSSO"},
      {"fagiolo", "FAGIOLI SECCHI"},
      {"lasagna", "LASAGNE AL FORNO"},
      {"fungo", "FUNGHI CHAMPIGNON"},
      {"noce", "NOCI"},
      {"mandorla", "MANDORLE"},
      {"oliva", "OLIVE NERE"},
      {"pistacchio", "PISTACCHI"},
      {"tortellino", "TORTELLINI"},
      {"cantuccio", "CANTUCCI"},
      {"acciuga", "ACCIUGHE"},
      {"cappuccio", "CAPPUCCINO"},
      // With or without the accent.
      {"ragù", "RAGU'"},
      {"ragu", "RAGU'"},
      {"caffè", "CAFFE' ESPRESSO"},
      {"caffe", "CAFFE' ESPRESSO"},
      {"caffè macchiato", "CAFFE' ESPRESSO"},
      {"tè", "TE'"},
      {"purè", "PURE' DI PATATE"},
      {"tiramisù", "TIRAMISU'"},
      {"würstel", "WURSTEL"},
      {"baccalà", "BACCALA' SECCO"},
  };
  for (const auto& c : cases) {
    Session s;
    // The screen waits for the quantity of the first food offered.
    EXPECT_FALSE(TypeName(s, c.typed)) << c.typed;
    EXPECT_EQ(TrimmedRight(s.Text(9, 14, 17)), c.food) << c.typed;
  }
}

// The screen cells a UTF-8 text takes: one per character.
int Cells(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(EverydayWords, AFoodLeftOutSaysWhy) {
  const struct {
    const char *typed, *line;
  } cases[] = {
      {"cotechino", " Nessun alimento per «cotechino»: l'USDA non ha la cotenna di maiale "},
      {"lepre", " Nessun alimento per «lepre»: l'USDA non ha la lepre "},
      {"cornflakes", " Nessun alimento per «cornflakes»: i cereali USA hanno ferro aggiunto "},
  };
  for (const auto& c : cases) {
    Session s;
    // The line waits for a key; the script runs out first.
    EXPECT_FALSE(TypeName(s, c.typed)) << c.typed;
    const std::string line = c.line;
    EXPECT_EQ(s.Text(25, 3, Cells(line)), line) << c.typed;
  }
}
}  // namespace
