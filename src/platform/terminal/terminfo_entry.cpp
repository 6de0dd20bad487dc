// Reads a terminal type's entry through ncurses' terminfo functions, leaving
// the current terminal of curses as it was.
#include "platform/terminal/terminfo_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>  // last: it defines a macro for every capability name

namespace {

struct KeyCapability {
  const char* name;
  Key key;
};

constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", key::Extended(key::kUp)},    {"kcud1", key::Extended(key::kDown)},
    {"kcub1", key::Extended(key::kLeft)},  {"kcuf1", key::Extended(key::kRight)},
    {"khome", key::Extended(key::kHome)},  {"kend", key::Extended(key::kEnd)},
    {"kpp", key::Extended(key::kPgUp)},    {"knp", key::Extended(key::kPgDn)},
    {"kich1", key::Extended(key::kIns)},   {"kdch1", key::Extended(key::kDel)},
    {"kf1", key::Extended(key::kF1)},      {"kf2", key::Extended(key::kF1 + 1)},
    {"kf3", key::Extended(key::kF1 + 2)},  {"kf4", key::Extended(key::kF1 + 3)},
    {"kf5", key::Extended(key::kF1 + 4)},  {"kf6", key::Extended(key::kF1 + 5)},
    {"kf7", key::Extended(key::kF1 + 6)},  {"kf8", key::Extended(key::kF1 + 7)},
    {"kf9", key::Extended(key::kF1 + 8)},  {"kf10", key::Extended(key::kF10)},
    {"kcbt", key::Extended(key::kShiftTab)},
    {"kLFT5", key::Extended(key::kCtrlLeft, true)}, {"kRIT5", key::Extended(key::kCtrlRight, true)},
    {"kHOM5", key::Extended(key::kCtrlHome, true)}, {"kEND5", key::Extended(key::kCtrlEnd, true)},
    {"kPRV5", key::Extended(key::kCtrlPgUp, true)}, {"kNXT5", key::Extended(key::kCtrlPgDn, true)},
    {"kf11", key::Extended(key::kF11)},    {"kf12", key::Extended(key::kF12)},
    {"kUP5", key::Extended(key::kCtrlUp, true)}, {"kDN5", key::Extended(key::kCtrlDown, true)},
    {"kIC5", key::Extended(key::kCtrlIns, true)}, {"kDC5", key::Extended(key::kCtrlDel, true)},
    // Shift with an arrow is the arrow, as on a PC.
    {"kri", key::Extended(key::kUp)},      {"kind", key::Extended(key::kDown)},
    {"kLFT", key::Extended(key::kLeft)},   {"kRIT", key::Extended(key::kRight)},
};

// A string capability of the current entry, or nullptr when it has none.
const char* StringCapability(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

}  // namespace

std::optional<TerminfoEntry> ReadTerminfoEntry(const std::string& term) {
  // Not a terminal, so that reading the entry looks at no terminal's size.
  const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  TERMINAL* const previous = cur_term;
  int status = 0;
  const bool found = setupterm(term.c_str(), fd, &status) == OK;
  std::optional<TerminfoEntry> entry;
  if (found) {
    entry.emplace();
    entry->addressesCursor = StringCapability("cup") != nullptr;
    for (const KeyCapability& capability : kKeyCapabilities) {
      if (const char* sequence = StringCapability(capability.name)) entry->keys.push_back({sequence, capability.key});
    }
    del_curterm(set_curterm(previous));
  }
  close(fd);
  return entry;
}
