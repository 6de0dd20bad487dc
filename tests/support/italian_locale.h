// The Italian locale (it_IT.UTF-8, with the comma as decimal point) for tests
// that check that numbers keep the point: built once with localedef into the
// build directory, so that no machine needs it installed.
#pragma once

#include <string>

inline constexpr const char* kItalianLocale = "it_IT.UTF-8";

// The directory to give as LOCPATH for kItalianLocale; throws when the
// locale cannot be built (localedef and its sources come with Debian's
// "locales" package).
std::string ItalianLocalePath();
