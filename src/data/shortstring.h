// Short strings: a length byte followed by a fixed number of 8-bit characters, as
// they are stored in memory and in the files (stock name 18, symbol and industry
// code 3, printer name 25, port text 4). Characters past the length are kept but
// never used.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace shortstr {

template <int Max>
struct ShortString {
  static constexpr int kMax = Max;                                    // characters it can hold
  static constexpr size_t kFieldSize = static_cast<size_t>(Max) + 1;  // bytes in a file
  uint8_t length = 0;             // characters in use, 0..Max (a larger byte counts as Max)
  std::array<char, Max> chars{};  // the characters; only the first `length` are used

  // The characters in use; a length byte above Max is read as Max.
  std::string_view View() const { return std::string_view(chars.data(), length > Max ? Max : length); }
  std::string Text() const { return std::string(View()); }

  // Sets the string to `text`, cut to Max characters; unused characters become 0.
  void Assign(std::string_view text) {
    chars.fill(0);
    AssignKeepingTail(text);
  }
  // Sets the length and the first characters to `text`, cut to Max characters; the
  // characters past it keep what they held, as a string assignment of the DOS
  // program left them (and as its files then hold them).
  void AssignKeepingTail(std::string_view text) {
    length = static_cast<uint8_t>(text.size() > Max ? Max : text.size());
    for (int i = 0; i < length; ++i) chars[i] = text[i];
  }

  // The field as a file holds it: the length byte as it is, then all Max characters.
  void Store(uint8_t* out) const {
    out[0] = length;
    std::memcpy(out + 1, chars.data(), Max);
  }
  // The string held by a field of kFieldSize bytes at `in`.
  static ShortString Load(const uint8_t* in) {
    ShortString s;
    s.length = in[0];
    std::memcpy(s.chars.data(), in + 1, Max);
    return s;
  }
};

}  // namespace shortstr
