// How the tests wait for an event (a screen holding a text, a file written, a
// process ended): they look again and again until it has come, up to a limit
// generous enough for a machine with every core busy; a passing test never
// waits the limit out.
#pragma once

#include <chrono>
#include <thread>

inline constexpr std::chrono::seconds kPatience{60};

// Looks every step until the condition holds, or the patience runs out;
// whether it holds.
template <typename Condition>
bool Eventually(Condition holds, std::chrono::milliseconds step = std::chrono::milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return holds();
    std::this_thread::sleep_for(step);
  }
  return true;
}
