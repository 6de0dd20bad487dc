// The scripted session that tests drive.
#include "support/session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "support/temp_dir.h"

namespace {
// A byte read back from the keyboard, as a failure message shows it.
std::string KeyName(int code) {
  // Printable ASCII stands as itself, other codes as a number in braces: Enter, 13, gives "{13}".
  if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "{" + std::to_string(code) + "}";
}
}  // namespace

// Members are built in the order they are declared, so dir and io exist before program takes them.
Session::Session() : dir(MakeTempDir("mevra-test")), program(io.platform, dir) {}

Session::~Session() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool Session::RunLeavingKeys(const std::string& keys, const std::function<void(Program&)>& operation) {
  io.keyboard.Type(keys);
  try {
    // KeysUsedUp alone becomes false; other exceptions pass on to the test.
    operation(program);
    return true;
  } catch (const KeysUsedUp&) {
    return false;
  }
}

bool Session::Run(const std::string& keys, const std::function<void(Program&)>& operation) {
  const bool returned = RunLeavingKeys(keys, operation);
  // Reading the leftovers empties the keyboard, so they don't leak into the next run. ADD_FAILURE
  // doesn't stop the test, and the result is still returned.
  if (!io.keyboard.Empty()) {
    std::string left;
    while (!io.keyboard.Empty()) left += KeyName(io.keyboard.ReadKey());
    ADD_FAILURE() << "keys left unread after \"" << keys << "\": " << left;
  }
  return returned;
}

std::string Session::Row(int row) const { return cp437::ToUtf8(io.screen.RowText(row)); }

std::string Session::Text(int row, int column, int len) const {
  std::string text;
  // Raw screen bytes are gathered first and converted together, so len counts cells, not UTF-8
  // bytes.
  for (int c = column; c < column + len; ++c) text += static_cast<char>(io.screen.CharAt(row, c));
  return cp437::ToUtf8(text);
}

std::string Session::Dump() const {
  std::string out;
  for (int r = 1; r <= TextScreen::kRows; ++r) out += Row(r) + "\n";
  return out;
}

void Session::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string Session::ReadFile(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  // Without this check a missing file would read as an empty one.
  if (!in) throw std::runtime_error("no file " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
