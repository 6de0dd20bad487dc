// The two pages of help.
#include "shell/help.h"

#include <span>
#include <string_view>

#include "core/program.h"
#include "platform/cp437.h"

namespace {

// Shows two pages of fixed text, holding each until a key is read, and then clears the screen. The
// tables carry no positions: PrintLines writes from the cursor downwards, so what stands where
// depends on the order of the calls. The accented letters are in literals with the _cp suffix,
// which added lines need as well.
constexpr std::string_view kPageOne[] = {
    "  Il programma permette di fare un bilancio fra calorie consumate e calorie"_cp,
    "introdotte: la differenza ci indicherà se e di quanto stiamo ingrassando o"_cp,
    "dimagrendo."_cp,
    ""_cp,
    "  Naturalmente, prima di fare il bilancio occorre valutare il proprio"_cp,
    "coefficente corporeo che tiene conto del sesso, del peso, dell'età, ecc."_cp,
    ""_cp,
    "L'archivio degli alimenti non è certamente completo, è bene aggiungere quegli"_cp,
    "alimenti che abitualmente consumiamo e che non sono presenti."_cp,
    ""_cp,
    "  Il bilancio è previsto nell'arco delle ventiquattro ore ed è basato"_cp,
    "su dati medi e continuativi. In pratica occorre considerare una giornata"_cp,
    "'tipo' e su questa impostare i normali consumi ed una dieta standardizzata."_cp,
    "Può essere utile preparare diversi bilanci uguali nei consumi e diversi"_cp,
    "nell'apporto alimentare, in modo da valutare due o tre diete equivalenti."_cp,
    "Se nel calcolo degli alimenti si vogliono apportare correzioni, è possibile"_cp,
    "detrarre alimenti già calcolati, indicandone la quantità con il segno meno."_cp,
    "E' possibile eliminare del tutto un alimento già imputato, scrivendone"_cp,
    "il numero alla successiva richiesta del nome."_cp,
};

// The empty last line sets this text apart from the disclaimer, which is printed straight below
// it.
constexpr std::string_view kPageTwo[] = {
    ""_cp,
    "  Se nel bilancio compare la scritta che la dieta deve essere seguita dal"_cp,
    "medico, significa che i requisiti minimi di apporto alimentare non vengono"_cp,
    "rispettati."_cp,
    ""_cp,
    "  In tutti i casi sarebbe comunque bene che la dieta fosse seguita a livello"_cp,
    "medico, tenete sempre presente che il programma può solo dare indicazioni"_cp,
    "di massima e non è certamente infallibile."_cp,
    ""_cp,
};

// Kept out of kPageTwo because it is printed in a colour of its own.
constexpr std::string_view kDisclaimer[] = {
    "  Pur essendo il programma basato su dati verificati, si declina ogni"_cp,
    "responsabilità conseguente all'uso dello stesso e dei dati presenti in"_cp,
    "archivio."_cp,
};

// Takes a span, so tables of different lengths share it. The cursor ends at the start of the line
// below the last one, where a following call continues.
void PrintLines(TextScreen& screen, std::span<const std::string_view> lines) {
  for (const auto line : lines) {
    screen.Print(line);
    screen.NewLine();
  }
}

}  // namespace

void ShowHelp(Program& program) {
  TextScreen& screen = program.io.screen;
  Keyboard& keyboard = program.io.keyboard;

  screen.Color(14, 0);
  screen.Cls();
  screen.PrintAt(2, 35, "Mevra");
  // The 19 lines of page one fill rows 4 to 22, below the title in row 2; lines added to the table
  // push the text further down.
  screen.Locate(4, 1);
  screen.Color(10, 0);
  PrintLines(screen, kPageOne);
  keyboard.ReadKey();

  screen.Cls();
  PrintLines(screen, kPageTwo);
  // Only the colour changes here; the cursor stays where page two left it.
  screen.Color(12, 0);
  PrintLines(screen, kDisclaimer);
  keyboard.ReadKey();

  screen.Color(7, 0);
  screen.Cls();
}
