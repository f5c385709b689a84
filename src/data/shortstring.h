// Short strings: a length byte followed by a fixed number of 8-bit characters, as
// they are stored in memory and in the files (stock name 18, symbol and industry
// code 3). Characters past the length are kept but never used.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace shortstr {

template <int Max>
struct ShortString {
  static constexpr int kMax = Max;  // characters a string of this kind can hold
  uint8_t length = 0;               // characters in use, 0..Max (a larger byte counts as Max)
  std::array<char, Max> chars{};    // the characters; only the first `length` are used

  // The characters in use; a length byte above Max is read as Max.
  std::string_view View() const {
    return std::string_view(chars.data(), length > Max ? Max : length);
  }
  // Sets the string to `text`, cut to Max characters; unused characters become 0.
  void Assign(std::string_view text) {
    chars.fill(0);
    length = static_cast<uint8_t>(text.size() > Max ? Max : text.size());
    for (int i = 0; i < length; ++i) chars[i] = text[i];
  }
};

}  // namespace shortstr
