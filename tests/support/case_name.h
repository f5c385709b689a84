// Names of parameterised cases. A GoogleTest case name holds letters, digits
// and '_' only and is the case's name in ctest, so a suite names its cases by a
// text of its own rather than by the bytes of its parameter.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace support {

// `text` as a case name: letters and digits stay, each run of anything else is
// one '_' (none at either end); a text with neither letters nor digits is "empty".
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char ch : text) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      if (gap && !name.empty()) name += '_';
      name += ch;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "empty" : name;
}

// The name generator that names each case by its text field `Field`:
// INSTANTIATE_TEST_SUITE_P(..., support::NamedBy<&Case::what>).
template <auto Field> inline constexpr auto NamedBy = [](const auto& info) { return CaseName(info.param.*Field); };

}  // namespace support
