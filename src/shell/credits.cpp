// The opening credits with the crawling figure and the tune.
#include "shell/credits.h"

#include <string_view>

#include "core/program.h"

namespace {

// Draws the fixed title and maker lines once, then moves a small figure to the right by one column
// a step while phrases of a tune start at set steps. A step shows two frames of 0.2 seconds, so
// the 30 steps last about 12 seconds unless a key ends them sooner. The screen is cleared in the
// normal colours on the way out, whichever way the loop ended.
struct CreditLine {
  int row;
  int column;
  std::string_view text;
};

constexpr CreditLine kTitle[] = {
    {5, 32, "* * *  MEVRA  * * *"},
    {7, 28, "Bilancio calorico giornaliero"},
    {9, 26, "calorie introdotte e calorie consumate"},
};

constexpr CreditLine kMaker[] = {
    {17, 32, "by Vantrel"},
    {19, 22, "Versione 1.0 per terminali di testo Linux"},
    {21, 30, "Guida: man mevra e README"},
};

constexpr std::string_view kStretched = "------0'";
// As wide as kStretched, with a blank in front that wipes the last tail dash. The next step starts
// one column further right, so no trail stays behind.
constexpr std::string_view kHumped = " --^--0'";
constexpr int kFigureRow = 13;
constexpr int kSteps = 30;
constexpr float kFramePause = 0.2f;

struct TunePhrase {
  int step;
  std::string_view text;
};

// A phrase starts when the loop reaches its step, so steps must lie between 1 and kSteps to be
// heard.
constexpr TunePhrase kTune[] = {
    {1, "MBT150L8O2DP8>DL32EL8DC+<B>C+P8DEP8<ADP8>DL32EL8DC+<B"},
    {10, ">C+P8DEP8<ADP8>FL4AL8GFP8AL4>CL8<A+AP8>CL4EL8DC+<A+AG"},
    {20, "FE<DP8>DL32EL8DC+<B>C+P8DEP8<ADP8>DL32EL8DC+<B>C+P8DE"},
    {30, "P4FP8AL4>CL8<A+AGFD+GA+DC+DEP8FL4E.L8D"},
};

void PrintLines(TextScreen& screen, int foreground, const CreditLine (&lines)[3]) {
  screen.Color(foreground, 0);
  for (const CreditLine& line : lines) screen.PrintAt(line.row, line.column, line.text);
}

// Draws one frame and holds it until the frame's time is up, however long drawing took.
void ShowFrame(Program& program, int column, std::string_view frame) {
  const double drawnAt = program.io.clock.Seconds();
  program.io.screen.PrintAt(kFigureRow, column, frame);
  // Drawing that took 0.05 seconds leaves a pause of 0.15; drawing that overran the frame gives a
  // negative rest and no pause.
  const double left = drawnAt + kFramePause - program.io.clock.Seconds();
  if (left > 0) program.io.clock.Pause(left);
}

}  // namespace

void ShowCredits(Program& program) {
  TextScreen& screen = program.io.screen;
  Keyboard& keyboard = program.io.keyboard;

  screen.Color(7, 0);
  screen.Cls();
  PrintLines(screen, 13, kTitle);
  PrintLines(screen, 15, kMaker);

  screen.Color(14, 0);
  for (int step = 1; step <= kSteps; ++step) {
    for (const TunePhrase& phrase : kTune) {
      if (phrase.step == step) program.io.tone.Play(phrase.text);
    }
    ShowFrame(program, 20 + step, kStretched);
    ShowFrame(program, 20 + step, kHumped);
    // The key only ends the credits; an extended key is taken whole.
    if (keyboard.PollWholeKey()) break;
  }

  screen.Color(7, 0);
  screen.Cls();
}
