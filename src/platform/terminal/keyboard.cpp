// The byte stream of the keyboard, made from whole keys.
#include "platform/terminal/keyboard.h"

Key Keyboard::ReadWholeKey() {
  // The kept scan code comes back in the code field, with the Ctrl state of its key.
  Key next = pending_ ? key::Character(pending_->scanCode, pending_->ctrl) : NextKey();
  pending_.reset();
  ctrlDown_ = next.ctrl;
  return next;
}

std::optional<Key> Keyboard::WaitWholeKey(double seconds) {
  if (!pending_ && !NextKeyWithin(seconds)) return std::nullopt;
  return ReadWholeKey();
}

int Keyboard::ReadKey() {
  if (pending_) return ReadWholeKey().code;
  const Key next = NextKey();
  ctrlDown_ = next.ctrl;
  // Up returns 0 here and is kept, so the next call returns 72 without asking the device for a
  // key.
  if (next.Extended()) pending_ = next;
  return next.code;
}

bool Keyboard::KeyWaiting() { return pending_ || NextKeyWithin(0); }

void Keyboard::WaitUntilKeyWaiting() {
  // Any length will do: the device wakes as soon as a key comes.
  constexpr double kWaitSeconds = 60;
  while (!pending_ && !NextKeyWithin(kWaitSeconds)) {
  }
}

std::optional<int> Keyboard::PollKey() {
  if (!KeyWaiting()) return std::nullopt;
  return ReadKey();
}
