// Elapsed time and pauses, and the local date and time of day.
#pragma once

#include <ctime>

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double Seconds() = 0;
  // Waits the given number of seconds (the screen is shown meanwhile).
  virtual void Pause(double seconds) = 0;
  // The local calendar date and time of day, to the second.
  virtual std::tm LocalTime() = 0;
};
