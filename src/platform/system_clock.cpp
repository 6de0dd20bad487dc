// The real clock over steady_clock.
#include "platform/system_clock.h"

#include <chrono>
#include <thread>

#include "platform/terminal/terminal.h"

// Intervals come from a monotonic count with an arbitrary start, dates from the system's calendar
// time.
double SystemClock::Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SystemClock::Pause(double seconds) {
  terminal_.Show();
  // Zero or less shows the screen without sleeping.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::tm SystemClock::LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Unlike localtime, this fills no shared static buffer.
  localtime_r(&now, &local);
  return local;
}
