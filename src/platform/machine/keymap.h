// The PC keyboard's codes for the keys a host reports in its own terms: which
// character and scan code the BIOS puts in its buffer for a key with Shift, Ctrl
// or Alt held. The hosts name keys with these words, never with a library's codes.
#pragma once

#include <cstdint>
#include <optional>

namespace keymap {

enum class Key {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
  Enter, Esc, Backspace, Tab, Break,
  Letter,  // a letter key, with `letter` 'a'..'z' (for Ctrl and Alt combinations)
};

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

struct BiosKey {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scanCode = 0;
};

// The BIOS code of `key` with `mods`; nothing when the BIOS gives the combination no
// code (Ctrl+Up, say) or a plain letter (which comes as text instead).
std::optional<BiosKey> BiosKeyFor(Key key, Modifiers mods, char letter = 0);

}  // namespace keymap
