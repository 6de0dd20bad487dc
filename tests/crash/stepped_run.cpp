// Stepped runs of an operation in a child.
#include "crash/stepped_run.h"

#include <fcntl.h>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "core/program.h"
#include "support/test_devices.h"

namespace {

void Mark(int fd) { [[maybe_unused]] const ssize_t written = write(fd, "*", 1); }

// Gives the next step's keys, after a mark, once the program wants a key
// and the keys given so far are used up.
class SteppedKeyboard : public ScriptedKeyboard {
 public:
  SteppedKeyboard(TestClock& clock, const std::vector<std::string>& steps, int markFd)
      : ScriptedKeyboard(clock), steps_(steps), markFd_(markFd) {}

 protected:
  Key NextKey() override {
    NextStepWhenUsedUp();
    return ScriptedKeyboard::NextKey();
  }
  bool NextKeyWithin(double seconds) override {
    NextStepWhenUsedUp();
    return ScriptedKeyboard::NextKeyWithin(seconds);
  }

 private:
  void NextStepWhenUsedUp() {
    if (!Empty() || next_ == steps_.size()) return;
    Mark(markFd_);
    Type(steps_[next_++]);
  }

  const std::vector<std::string>& steps_;
  int markFd_;
  std::size_t next_ = 0;
};

}  // namespace

void SteppedRun::operator()() const {
  const int markFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TextScreen screen;
  TestClock clock;
  SteppedKeyboard keyboard(clock, steps, markFd);
  TestTone tone;
  TestPrinter printer;
  Platform platform{screen, keyboard, clock, printer, tone};
  Program program(platform, dir);
  LoadDescriptor(program, "Descrive.QPK");
  OpenArchive(program);
  operation(program);
  Mark(markFd);
  CloseArchive(program);
}
