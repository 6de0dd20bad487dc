// "Visualizza".
#include "selection/listing_screen.h"

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"
#include "selection/listing_pass.h"

namespace {

constexpr std::string_view kFieldMark = "·"_cp;
constexpr float kSlowestDelay = 2048;
constexpr float kFastestDelay = 1;

// How long one keyboard poll of the pace loop lasts: the pace is a number of
// polls, waited for as one stretch of time that a key can interrupt.
constexpr double kPollSeconds = 0.001;

// Waits listingDelay + 1 polls for keys; "-" and "+" change the pace, any
// other key holds the listing. False when Esc ends it.
bool PaceBetweenRecords(Program& program) {
  SelectionWorkspace& workspace = program.workspace;
  TextScreen& screen = program.io.screen;
  Clock& clock = program.io.clock;
  // The number of polls is fixed when the loop starts; a change of pace
  // counts from the next one.
  double end = clock.Seconds() + (workspace.listingDelay + 1) * kPollSeconds;
  for (double left = end - clock.Seconds(); left > 0; left = end - clock.Seconds()) {
    const std::optional<Key> key = program.io.keyboard.WaitWholeKey(left);
    if (!key) break;
    if (key->code == '-' && workspace.listingDelay < kSlowestDelay) {
      workspace.listingDelay *= 2;
    } else if (key->code == '+' && workspace.listingDelay > kFastestDelay) {
      workspace.listingDelay /= 2;
    } else if (key->code == key::kEsc) {
      return false;
    } else {
      screen.Color(11, 7);
      screen.Locate(screen.Row(), 30);
      screen.Print("Un tasto per continuare");
      screen.NewLine();
      screen.Color(0, 7);
      program.io.keyboard.WaitForKey();
      end = clock.Seconds() + (workspace.listingDelay + 1) * kPollSeconds;
    }
  }
  return true;
}

// The record line: the number in five columns, "·", each field's stored
// text followed by "·"; then an empty line. Each summed field's value is
// added to its total.
void ShowRecordLine(Program& program, int32_t n) {
  TextScreen& screen = program.io.screen;
  // Printed as one text, which wraps at the edge as its pieces would.
  std::string line = RightAligned(std::to_string(n), 5);
  line.reserve(program.descriptor.recordLength + 2 * program.descriptor.fieldCount + 8);
  line += kFieldMark;
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    const std::string_view value = FieldText(program, i);
    if (program.descriptor.fields[i].inTotals == 1) program.workspace.fieldTotal[i] += NumberValue(value);
    line += value;
    line += kFieldMark;
  }
  screen.Print(line);
  screen.NewLine();
  screen.NewLine();
}

void PauseCheck(Program& program) {
  if (program.io.keyboard.PollWholeKey()) program.io.keyboard.WaitForKey();
}

// The record in recordBuffer listed, as ListRecordOnScreen lists it, without
// unpacking it.
void ListRecordInBuffer(Program& program, int32_t n) {
  PauseCheck(program);
  ShowRecordLine(program, n);
}
}  // namespace

void ListRecordOnScreen(Program& program, int32_t n) {
  UnpackRecord(program);
  ListRecordInBuffer(program, n);
}

void ShowSelection(Program& program) {
  RunListingPass(program, {
                              .perRecord = ListRecordInBuffer,
                              .betweenRecords = PaceBetweenRecords,
                          });
}
