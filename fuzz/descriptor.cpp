// The descriptor reader on any text: either a descriptor within every limit
// the archive engine relies on, or a short message naming the item.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/descriptor.h"
#include "check.h"
#include "platform/fatal.h"

// Feeds the raw input to ParseDescriptor and accepts two outcomes: a returned descriptor whose
// limits hold, or a FatalError whose message is well formed. A broken Check aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Only FatalError counts as a refusal; another exception type escapes the function and ends the
  // run as a crash.
  try {
    const ArchiveDescriptor descriptor = ParseDescriptor(text, "Descrive.QPK");
    const std::string& name = descriptor.archiveName;
    // The explicit length 3 keeps the NUL in the searched set; without it the string would end
    // after the backslash.
    Check(!name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos,
          "the archive's name is one plain file name");
    Check(descriptor.baseRecord >= 1 && descriptor.baseRecord <= 31999, "the capacity is 1 to 31999 records");
    Check(descriptor.fieldCount >= 1 && descriptor.fieldCount <= 99, "1 to 99 fields");
    int widthSum = 0;
    for (int i = 1; i <= descriptor.fieldCount; ++i) {
      const FieldSpec& field = descriptor.fields[i];
      Check(field.width >= 1 && field.width <= 79, "a field is 1 to 79 characters wide");
      // "Nome" declared 8 wide must therefore come back as 8 characters.
      Check(field.name.size() == static_cast<std::size_t>(field.width), "a field's name is exactly its width");
      Check(field.kind == FieldKind::Text || field.kind == FieldKind::Number || field.kind == FieldKind::DigitText,
            "a field's kind is 0, 1 or 2");
      Check(field.decimals >= -1 && field.decimals <= 15, "decimals from the free form to 15");
      widthSum += field.width;
    }
    // Widths 8, 6, 6 and 8 sum to 28, so recordLength must be 30 or more.
    Check(descriptor.recordLength >= widthSum + 2, "a record holds its fields and CR LF");
  } catch (const FatalError& error) {
    const std::string_view message = error.what();
    Check(message.starts_with("Descrive.QPK: voce "), "the message names the file and the item");
    Check(message.find('\0') == std::string_view::npos, "the message holds no NUL");
    Check(message.size() < 200, "the message is short whatever the item");
  }
  return 0;
}
