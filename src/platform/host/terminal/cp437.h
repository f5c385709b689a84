// The PC character set (code page 437) in Unicode: every byte of a text-screen
// cell has one printable character, the box-drawing codes their Unicode lines.
#pragma once

#include <cstdint>
#include <string>

namespace cp437 {

char32_t ToUnicode(uint8_t ch);  // the Unicode character shown for PC character `ch`
std::string ToUtf8(uint8_t ch);  // the same, encoded in UTF-8 (1 to 3 bytes)

}  // namespace cp437
