// Turns the bytes a terminal sends into whole keys, without a terminal: the
// sequences of xterm and its kin in both cursor-key encodings, the keypad in
// its application mode, Alt+letter, control codes and UTF-8 characters, plus
// any sequences a terminal's own entry names.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keyboard.h"

class KeyDecoder {
 public:
  KeyDecoder();

  // Teaches the decoder a terminal's sequence for a key. A sequence that does
  // not start with Esc, or one already known, is left as it is.
  void AddSequence(std::string_view sequence, Key key);

  // Takes bytes as they come from the terminal.
  void Feed(std::string_view bytes);
  // The next key that the bytes so far make whole.
  std::optional<Key> Next();
  bool HasKey() const { return !keys_.empty(); }
  // Whether the last bytes may still become a longer key: the caller waits
  // the Esc delay for more, then calls Flush.
  bool Incomplete() const { return !held_.empty(); }
  // Nothing more came in time: a lone Esc is Esc, Esc and O is Alt+O, and any
  // other sequence cut short is dropped.
  void Flush();

 private:
  struct Sequence {
    std::string bytes;
    Key key;
  };
  // How many bytes at the front make one key or one dropped sequence, with
  // the key if any; 0 when more bytes are needed to tell.
  struct Step {
    std::size_t length = 0;
    std::optional<Key> key;
  };
  void Decode(bool final);
  Step DecodeFront(bool final) const;
  Step DecodeEscape(bool final) const;
  Step DecodeUtf8(bool final) const;

  std::vector<Sequence> sequences_;
  std::string held_;
  std::deque<Key> keys_;
};
