// Print masks. Not built yet.
#include "shell/print_mask.h"

std::string FormatMask(std::string_view mask, std::span<const double>) { return std::string(mask); }
