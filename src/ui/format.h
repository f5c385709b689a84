// Number formatting for screen texts: the three shared conversions of a number
// into the string that the screens draw. Screens with their own field widths
// format those themselves.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Whole part of v, truncated towards zero, "-" when negative, no padding;
// at most 8 characters (a longer result keeps its first 8).
std::string FormatWhole(double v);

// v rounded to two decimals, right-aligned in a field of 7 (wider when the
// number needs it); at most 10 characters (a longer result keeps its first 10).
std::string FormatFixed2(double v);

// n in decimal, no padding; at most 10 characters.
std::string FormatInteger(int32_t n);

}  // namespace ui
