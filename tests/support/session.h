// A Program on the scripted terminal with a temporary data directory, and
// ways for a test to read the screen and the files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/program.h"
#include "support/test_devices.h"

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Types the keys and runs the operation until it returns (true) or asks
  // for a key after the script is used up (false). Keys the operation left
  // unread fail the test: a flow that leaves early must not pass unnoticed.
  bool Run(const std::string& keys, const std::function<void(Program&)>& operation);
  // The same, for a test that means to leave keys for whatever follows; the
  // keys left stay in the keyboard.
  bool RunLeavingKeys(const std::string& keys, const std::function<void(Program&)>& operation);

  // Screen text as UTF-8: a whole row over the current width, or len cells from (row, column).
  std::string Row(int row) const;
  std::string Text(int row, int column, int len) const;
  int Fg(int row, int column) const { return io.screen.AttrAt(row, column) & 15; }
  int Bg(int row, int column) const { return (io.screen.AttrAt(row, column) >> 4) & 7; }
  bool Blink(int row, int column) const { return io.screen.AttrAt(row, column) & 0x80; }
  // The whole screen as UTF-8 lines, for a failing test's message.
  std::string Dump() const;

  // Files of the data directory, bytes as they are.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;

  std::filesystem::path dir;
  TestIo io;
  Program program;
};
