// The screens' code page (CP437) and UTF-8: the data file holds its names,
// symbols and codes in CP437; the tools read and write them as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace codepage {

struct FromUtf8 {
  std::string text;  // the CP437 bytes
  int replaced = 0;  // characters without a CP437 form, each written as '?'
  bool valid = true; // false when the input is no UTF-8 (text is then incomplete)
};

// `utf8` in CP437.
FromUtf8 Utf8ToCp437(std::string_view utf8);

// The CP437 bytes `cp437` in UTF-8 (every byte has a form).
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace codepage
