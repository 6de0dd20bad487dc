// The real clock: monotonic seconds, and pauses that show the screen first.
#pragma once

#include "platform/clock.h"

class CursesTerminal;

class SystemClock : public Clock {
 public:
  explicit SystemClock(CursesTerminal& terminal) : terminal_(terminal) {}
  double Seconds() override;
  void Pause(double seconds) override;
  std::tm LocalTime() override;

 private:
  CursesTerminal& terminal_;
};
