// Small helpers for code page 437 text: letter case, trailing blanks, fixed
// widths and repeated pieces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The letters a-z in upper case; every other code, accented letters included, stays.
constexpr int UpperCase(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }
std::string UpperCase(std::string text);
// A name as the archive writes names: each accented vowel as its plain
// capital and an apostrophe, so that "CAFFè" is written CAFFE'. Code page 437
// has small accented vowels and, of the capitals, only É; typed or read
// text turns the other accented capitals into their small letters.
std::string WithApostrophes(std::string_view name);
// The text without its trailing blanks.
std::string TrimmedRight(std::string text);
// The text without the blanks at either end.
std::string Trimmed(std::string text);
// The text in exactly width characters: cut at the right or blank-padded after it.
std::string LeftAligned(std::string_view text, std::size_t width);
// The text in exactly width characters: cut at the left or blank-padded before it.
std::string RightAligned(std::string_view text, std::size_t width);
// The same into the width characters at place, which it overwrites.
void PutRightAligned(std::string_view text, char* place, std::size_t width);
// The piece written times times over.
std::string Repeat(std::string_view piece, int times);
