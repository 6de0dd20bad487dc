// What every fuzz target uses: a property that must hold for any input,
// reported with the input's fault and an abort that libFuzzer records.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}
