// Reads the command line, makes sure the program runs in a terminal, finds
// or makes the data directory, builds the real platform and runs the program.
#include <langinfo.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "archive/csv_command.h"
#include "archive/descriptor.h"
#include "core/program.h"
#include "diet/diary_history.h"
#include "platform/cp437.h"
#include "platform/files/data_dir.h"
#include "platform/files/data_dir_lock.h"
#include "platform/fatal.h"
#include "platform/settings.h"
#include "platform/sound/sound_tone.h"
#include "platform/system_clock.h"
#include "platform/printer/system_printer.h"
#include "platform/terminal/terminal.h"
#include "shell/run_shell.h"

namespace {

constexpr std::string_view kHelp = R"(Uso: mevra [OPZIONE]
       mevra --esporta FILE [--separatore ';']
       mevra --importa FILE [--prova]
       mevra --diario [GIORNI] [--csv | --html FILE]
Bilancio calorico giornaliero personale, a tutto schermo in un terminale
di almeno 80 colonne e 25 righe.

Opzioni:
  -h, --help       mostra questo aiuto ed esce
  -V, --version    mostra la versione ed esce
  --esporta FILE   scrive l'archivio degli alimenti in FILE (- per l'uscita
                   standard) come CSV per un foglio di calcolo ed esce; un
                   collegamento simbolico è seguito, una pipe o un
                   dispositivo è scritto così com'è
  --separatore ';' con --esporta: punto e virgola e virgola decimale, come
                   un foglio di calcolo in italiano
  --importa FILE   porta nell'archivio un file CSV (separato da virgole o da
                   punti e virgola; con i punti e virgola, virgola decimale
                   e punto delle migliaia): aggiorna l'alimento dello stesso
                   nome o lo aggiunge; una riga non valida rifiuta tutto il
                   file; non mentre mevra usa la stessa cartella dei dati
  --prova          con --importa: dice solo che cosa cambierebbe
  --diario [GIORNI] [--csv | --html FILE]
                   mostra gli ultimi GIORNI giorni del diario (30 se non
                   detto): tabella con le pesate e la tendenza del peso,
                   medie, grafici delle calorie e del peso e, con almeno
                   14 giorni tra la prima e l'ultima pesata e 10 giorni
                   con gli alimenti, le calorie spese misurate; con --csv
                   gli stessi dati in CSV; con --html una pagina HTML in
                   FILE (- per l'uscita standard); le righe che non si
                   leggono sono elencate sull'errore standard

Variabili d'ambiente:
  MEVRA_DATA         la cartella dei dati (vedi sotto)
  MEVRA_PRINTER      vuota: le stampe si aggiungono a STAMPA.PRN nella cartella
                     dei dati; "|comando": ogni stampa va al comando,
                     eseguito nella cartella dei dati, per esempio "|lp";
                     altrimenti il file a cui aggiungerle
  MEVRA_SOUND        0 spegne la musica iniziale
  MEVRA_ACCESS_WORD  la parola che, data come valore di "Inserimento",
                     apre la manutenzione dei contatori dell'archivio
                     (predefinita KWEPT)
  MEVRA_DIARIO       1 tiene il diario dei giorni (DIARIO.CSV e
                     DIARIO-ALIMENTI.CSV nella cartella dei dati) e
                     all'avvio riprende la persona e le ore dell'ultimo
                     giorno; 0 o vuota: nessun diario

I dati (Descrive.QPK, l'archivio degli alimenti, le parole di ogni giorno
PAROLE.QPK, STAMPA.PRN) stanno nella cartella $MEVRA_DATA; altrimenti
$XDG_DATA_HOME/mevra, se XDG_DATA_HOME è un percorso assoluto; altrimenti
~/.local/share/mevra. Al primo avvio la cartella, se manca o è vuota, è
fatta dall'archivio fornito con il programma; poi il programma non la
sovrascrive mai.
)";

// The archive shipped with the program: the source tree's when it runs from
// its build directory, else the one installed beside it, and only that one.
std::filesystem::path ShippedArchive() {
  const std::filesystem::path programDir = ProgramDir();
  if (programDir.empty()) return {};
  std::error_code unknown;
  if (std::filesystem::equivalent(programDir, MEVRA_BUILD_DIR, unknown)) return MEVRA_SOURCE_ARCHIVE;
  return (programDir / MEVRA_INSTALLED_ARCHIVE).lexically_normal();
}

void PrintHelp() {
  std::cout << kHelp;
  try {
    std::cout << "Cartella dei dati attuale: " << ChooseDataDir(DataDirEnvironmentFromProcess()).string() << '\n';
  } catch (const FatalError& error) {
    std::cout << cp437::ToUtf8(error.what()) << '\n';
  }
}

// mevra --diario: the diary's last days on standard output, without the
// terminal; block characters only under a UTF-8 locale.
int AnswerDiary(int argc, char* argv[]) {
  std::setlocale(LC_CTYPE, "");
  const bool blocks = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  try {
    return RunDiaryCommand(
        {argv, argv + argc}, [] { return ChooseDataDir(DataDirEnvironmentFromProcess()); }, blocks, std::cout,
        std::cerr);
  } catch (const FatalError& error) {
    std::cerr << cp437::ToUtf8(error.what()) << '\n';
    return 1;
  }
}

// Answers --help, --version, --diario, --esporta and --importa; refuses
// anything else. Returns the exit status, or -1 when there is nothing to
// answer and the program runs.
int AnswerCommandLine(int argc, char* argv[]) {
  // --help anywhere, after the options of another answer too, shows the help.
  const bool help = std::any_of(argv + 1, argv + argc, [](std::string_view argument) {
    return argument == "-h" || argument == "--help";
  });
  bool version = false;
  for (int i = 1; i < argc && !help; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-V" || argument == "--version") {
      version = true;
    } else if (argument == "--diario") {
      // What follows belongs to --diario; an earlier --version wins.
      if (version) break;
      return AnswerDiary(argc - i - 1, argv + i + 1);
    } else if (IsCsvOption(argument)) {
      // The export's and the import's options may come in any order, so the
      // whole command line is theirs; an earlier --version wins.
      if (version) break;
      return RunCsvCommandLine({argv + 1, argv + argc}, ShippedArchive());
    } else {
      std::cerr << "mevra: " << (argument.starts_with('-') ? "opzione sconosciuta: " : "argomento inatteso: ")
                << argument << " (mevra --help elenca le opzioni)\n";
      return 2;
    }
  }
  if (help) {
    PrintHelp();
  } else if (version) {
    std::cout << "mevra " MEVRA_VERSION "\n";
  } else {
    return -1;
  }
  return std::cout.flush() ? 0 : 1;
}

// Everything lives in this scope, so the terminal is given back before a
// fatal message is printed.
void RunProgram() {
  const std::filesystem::path dataDir = ChooseDataDir(DataDirEnvironmentFromProcess());
  MakeDataDir(dataDir, ShippedArchive(), ShippedRecordFilePath);
  const DataDirLock lock(dataDir);
  const Settings settings = SettingsFromEnvironment();
  TextScreen screen;
  CursesTerminal terminal(screen);
  SystemClock clock(terminal);
  SystemPrinter printer(dataDir, settings.printer);
  SoundTone tone([&terminal] { terminal.Bell(); }, settings.sound);
  Platform platform{screen, terminal, clock, printer, tone};
  Program program(platform, dataDir, settings);
  RunShell(program);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A whole-archive pass holds a few buffers of hundreds of KB for a moment:
  // they come from the system and go back to it when freed, so that what one
  // pass held does not stay resident beside what the next one takes.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024);
  // The tune's player thread allocates from the same heap, so that what it
  // freed goes back too instead of staying in a heap of its own.
  mallopt(M_ARENA_MAX, 1);
  // A write past the file-size limit (ulimit -f) then fails with EFBIG and
  // ends the program or the command with its message, the terminal given
  // back, instead of killing it without a word.
  signal(SIGXFSZ, SIG_IGN);
  if (const int status = AnswerCommandLine(argc, argv); status >= 0) return status;
  // Without a terminal the screen cannot be shown nor a key read.
  for (const auto& [fd, stream] : {std::pair{STDIN_FILENO, "l'ingresso"}, std::pair{STDOUT_FILENO, "l'uscita"}}) {
    if (!isatty(fd)) {
      std::cerr << "mevra: " << stream << " standard non è un terminale; mevra va avviato in un terminale\n";
      return 1;
    }
  }
  try {
    RunProgram();
    return 0;
  } catch (const FatalError& error) {
    std::cerr << cp437::ToUtf8(error.what()) << '\n';
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  return 1;
}
