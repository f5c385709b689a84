// SDL keys to BIOS keyboard codes. Keys that stand for a character come as SDL
// text input and are fed as that character; the keys without one (function keys,
// cursor keys) and Ctrl or Alt combinations are fed on the key press, with the
// scan codes of the PC keyboard.
#include <cstring>

#include "platform/host/sdl/sdl_internal.h"
#include "platform/input.h"

namespace sdlhost {

namespace {

// Extended keys: scan codes plain, with Shift, with Ctrl, with Alt (0 = none).
struct ExtendedKey {
  SDL_Keycode key;
  uint8_t plain, shift, ctrl, alt;
};
// clang-format off
const ExtendedKey extendedKeys[] = {
    {SDLK_F1,       0x3B, 0x54, 0x5E, 0x68},
    {SDLK_F2,       0x3C, 0x55, 0x5F, 0x69},
    {SDLK_F3,       0x3D, 0x56, 0x60, 0x6A},
    {SDLK_F4,       0x3E, 0x57, 0x61, 0x6B},
    {SDLK_F5,       0x3F, 0x58, 0x62, 0x6C},
    {SDLK_F6,       0x40, 0x59, 0x63, 0x6D},
    {SDLK_F7,       0x41, 0x5A, 0x64, 0x6E},
    {SDLK_F8,       0x42, 0x5B, 0x65, 0x6F},
    {SDLK_F9,       0x43, 0x5C, 0x66, 0x70},
    {SDLK_F10,      0x44, 0x5D, 0x67, 0x71},
    {SDLK_HOME,     0x47, 0x47, 0x77, 0},
    {SDLK_UP,       0x48, 0x48, 0,    0},
    {SDLK_PAGEUP,   0x49, 0x49, 132,  0},
    {SDLK_LEFT,     0x4B, 0x4B, 0x73, 0},
    {SDLK_RIGHT,    0x4D, 0x4D, 0x74, 0},
    {SDLK_END,      0x4F, 0x4F, 0x75, 0},
    {SDLK_DOWN,     0x50, 0x50, 0,    0},
    {SDLK_PAGEDOWN, 0x51, 0x51, 118,  0},
    {SDLK_INSERT,   0x52, 0x52, 0,    0},
    {SDLK_DELETE,   0x53, 0x53, 0,    0},
};
// Keys with a character of their own that SDL gives no text input for.
struct ControlKey {
  SDL_Keycode key;
  uint8_t character, scanCode;
};
const ControlKey controlKeys[] = {
    {SDLK_RETURN,    13, 0x1C},
    {SDLK_KP_ENTER,  13, 0x1C},
    {SDLK_ESCAPE,    27, 0x01},
    {SDLK_BACKSPACE,  8, 0x0E},
    {SDLK_TAB,        9, 0x0F},
};
// clang-format on

bool textSuppressed = false;  // the last key press was fed already: ignore its text

}  // namespace

bool KeyDown(const SDL_KeyboardEvent& event) {
  textSuppressed = false;
  const SDL_Keycode key = event.keysym.sym;
  const Uint16 mod = event.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT, alt = mod & KMOD_ALT;
  if (key == SDLK_PAUSE && ctrl) {  // Ctrl-Break
    input::HostKey(0, 0);
    return true;
  }
  for (const ExtendedKey& k : extendedKeys) {
    if (k.key != key) continue;
    uint8_t scanCode = alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain;
    if (scanCode != 0) input::HostKey(0, scanCode);
    return true;
  }
  for (const ControlKey& k : controlKeys) {
    if (k.key != key) continue;
    input::HostKey(k.character, k.scanCode);
    return true;
  }
  if ((ctrl || alt) && key >= SDLK_a && key <= SDLK_z) {
    auto letter = static_cast<char>('a' + (key - SDLK_a));
    uint8_t scanCode = input::ScanCodeOf(letter);
    input::HostKey(alt ? 0 : static_cast<uint8_t>(letter - 'a' + 1), scanCode);
    textSuppressed = true;
    return true;
  }
  return false;
}

void TextInput(const char* text) {
  if (textSuppressed) return;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 32 && c < 127) input::HostKey(c, input::ScanCodeOf(static_cast<char>(c)));
  }
}

}  // namespace sdlhost
