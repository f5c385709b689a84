// The BIOS codes of the keys without a character of their own and of Ctrl and
// Alt combinations with letters.
#include "platform/machine/keymap.h"

#include "platform/machine/input.h"

namespace keymap {

namespace {

// Extended keys: scan codes plain, with Shift, with Ctrl, with Alt (0 = none).
struct ExtendedRow {
  Key key;
  uint8_t plain, shift, ctrl, alt;
};
// clang-format off
const ExtendedRow extendedRows[] = {
    {Key::F1,   0x3B, 0x54, 0x5E, 0x68},
    {Key::F2,   0x3C, 0x55, 0x5F, 0x69},
    {Key::F3,   0x3D, 0x56, 0x60, 0x6A},
    {Key::F4,   0x3E, 0x57, 0x61, 0x6B},
    {Key::F5,   0x3F, 0x58, 0x62, 0x6C},
    {Key::F6,   0x40, 0x59, 0x63, 0x6D},
    {Key::F7,   0x41, 0x5A, 0x64, 0x6E},
    {Key::F8,   0x42, 0x5B, 0x65, 0x6F},
    {Key::F9,   0x43, 0x5C, 0x66, 0x70},
    {Key::F10,  0x44, 0x5D, 0x67, 0x71},
    {Key::Home, 0x47, 0x47, 0x77, 0},
    {Key::Up,   0x48, 0x48, 0,    0},
    {Key::PgUp, 0x49, 0x49, 132,  0},
    {Key::Left, 0x4B, 0x4B, 0x73, 0},
    {Key::Right,0x4D, 0x4D, 0x74, 0},
    {Key::End,  0x4F, 0x4F, 0x75, 0},
    {Key::Down, 0x50, 0x50, 0,    0},
    {Key::PgDn, 0x51, 0x51, 118,  0},
    {Key::Ins,  0x52, 0x52, 0,    0},
    {Key::Del,  0x53, 0x53, 0,    0},
};
// Keys with a character of their own: character and scan code.
struct CharacterRow {
  Key key;
  uint8_t character, scanCode;
};
const CharacterRow characterRows[] = {
    {Key::Enter,     13, 0x1C},
    {Key::Esc,       27, 0x01},
    {Key::Backspace,  8, 0x0E},
    {Key::Tab,        9, 0x0F},
};
// clang-format on

}  // namespace

std::optional<BiosKey> BiosKeyFor(Key key, Modifiers mods, char letter) {
  if (key == Key::Break) {
    if (mods.ctrl) return BiosKey{0, 0};  // Ctrl-Break: an empty key
    return std::nullopt;
  }
  for (const ExtendedRow& row : extendedRows) {
    if (row.key != key) continue;
    uint8_t scanCode = mods.alt ? row.alt : mods.ctrl ? row.ctrl : mods.shift ? row.shift : row.plain;
    if (scanCode == 0) return std::nullopt;
    return BiosKey{0, scanCode};
  }
  for (const CharacterRow& row : characterRows)
    if (row.key == key) return BiosKey{row.character, row.scanCode};
  if (key == Key::Letter && letter >= 'a' && letter <= 'z') {
    uint8_t scanCode = input::ScanCodeOf(letter);
    if (mods.alt) return BiosKey{0, scanCode};
    if (mods.ctrl) return BiosKey{static_cast<uint8_t>(letter - 'a' + 1), scanCode};
  }
  return std::nullopt;
}

}  // namespace keymap
