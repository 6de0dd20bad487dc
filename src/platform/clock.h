// Elapsed time and pauses.
#pragma once

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double Seconds() = 0;
  // Waits the given number of seconds (the screen is shown meanwhile).
  virtual void Pause(double seconds) = 0;
};
