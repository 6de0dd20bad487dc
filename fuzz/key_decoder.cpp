// The key decoder on any bytes in any chunking. Keys are characters 1-255
// or extended keys with a scan code 1-255; Flush always leaves nothing held;
// without a Flush between them the chunks give the keys that the bytes
// given at once give. The first byte chooses the chunks and where Flush
// falls; with its high bit set, the bytes after it up to the next NUL are
// taught as a terminal's sequence for F10.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check.h"
#include "platform/terminal/key_decoder.h"

namespace {
void TakeKeys(KeyDecoder& decoder, std::vector<Key>& keys) {
  while (const auto key = decoder.Next()) {
    if (key->Extended()) {
      Check(key->scanCode >= 1 && key->scanCode <= 255, "an extended key's scan code is 1-255");
    } else {
      Check(key->code >= 1 && key->code <= 255 && key->scanCode == 0, "a character is 1-255");
    }
    keys.push_back(*key);
  }
  Check(!decoder.HasKey(), "the keys are all taken");
}

// A small generator of chunk lengths, the same for the same choice.
struct Chunks {
  uint32_t state;
  std::size_t Next() {
    state = state * 1103515245u + 12345u;
    return 1 + (state >> 16) % 7;
  }
};

KeyDecoder TaughtDecoder(std::string_view sequence) {
  KeyDecoder decoder;
  if (!sequence.empty()) decoder.AddSequence(sequence, key::Extended(key::kF10));
  return decoder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view sequence;
  if (choice & 0x80) {
    const auto end = bytes.find('\0');
    sequence = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }

  KeyDecoder whole = TaughtDecoder(sequence);
  std::vector<Key> wholeKeys;
  whole.Feed(bytes);
  TakeKeys(whole, wholeKeys);
  whole.Flush();
  Check(!whole.Incomplete(), "Flush leaves nothing held");
  TakeKeys(whole, wholeKeys);

  KeyDecoder chunked = TaughtDecoder(sequence);
  KeyDecoder flushed = TaughtDecoder(sequence);
  std::vector<Key> chunkedKeys, flushedKeys;
  Chunks chunks{choice};
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = chunks.Next();
    const std::string_view chunk = bytes.substr(at, length);
    at += chunk.size();
    chunked.Feed(chunk);
    TakeKeys(chunked, chunkedKeys);
    flushed.Feed(chunk);
    if (length % 3 == 0) {
      flushed.Flush();
      Check(!flushed.Incomplete(), "Flush leaves nothing held");
    }
    TakeKeys(flushed, flushedKeys);
  }
  chunked.Flush();
  TakeKeys(chunked, chunkedKeys);
  Check(!chunked.Incomplete(), "Flush leaves nothing held");
  Check(chunkedKeys == wholeKeys, "the chunks give the keys the bytes give at once");
  flushed.Flush();
  TakeKeys(flushed, flushedKeys);
  Check(!flushed.Incomplete(), "Flush leaves nothing held");
  return 0;
}
