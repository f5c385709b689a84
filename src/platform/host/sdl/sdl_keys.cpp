// SDL keys to the PC keyboard. Keys that stand for a character come as SDL text
// input and are fed as that character; keys without one (function and cursor keys),
// Enter, Esc, Backspace, Tab and Ctrl or Alt combinations with letters are fed on the
// key press with their BIOS codes (platform/keymap). Keys that find the BIOS
// buffer full wait in the host until it has room.
#include <deque>

#include "platform/host/sdl/sdl_internal.h"
#include "platform/machine/input.h"
#include "platform/machine/keymap.h"

namespace sdlhost {

namespace {

using keymap::Key;

struct KeyRow {
  SDL_Keycode sdl;
  Key key;
};
// clang-format off
const KeyRow keyRows[] = {
    {SDLK_F1, Key::F1}, {SDLK_F2, Key::F2}, {SDLK_F3, Key::F3}, {SDLK_F4, Key::F4}, {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6}, {SDLK_F7, Key::F7}, {SDLK_F8, Key::F8}, {SDLK_F9, Key::F9}, {SDLK_F10, Key::F10},
    {SDLK_HOME,      Key::Home},
    {SDLK_UP,        Key::Up},
    {SDLK_PAGEUP,    Key::PgUp},
    {SDLK_LEFT,      Key::Left},
    {SDLK_RIGHT,     Key::Right},
    {SDLK_END,       Key::End},
    {SDLK_DOWN,      Key::Down},
    {SDLK_PAGEDOWN,  Key::PgDn},
    {SDLK_INSERT,    Key::Ins},
    {SDLK_DELETE,    Key::Del},
    {SDLK_RETURN,    Key::Enter},
    {SDLK_KP_ENTER,  Key::Enter},
    {SDLK_ESCAPE,    Key::Esc},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB,       Key::Tab},
    {SDLK_PAUSE,     Key::Break},
};
// The keypad's cursor keys, when Num Lock is off (with it on they type digits).
const KeyRow keypadRows[] = {
    {SDLK_KP_7, Key::Home}, {SDLK_KP_8, Key::Up},   {SDLK_KP_9, Key::PgUp},
    {SDLK_KP_4, Key::Left},                         {SDLK_KP_6, Key::Right},
    {SDLK_KP_1, Key::End},  {SDLK_KP_2, Key::Down}, {SDLK_KP_3, Key::PgDn},
    {SDLK_KP_0, Key::Ins},  {SDLK_KP_PERIOD, Key::Del},
};
// clang-format on

bool textSuppressed = false;  // the last key press was fed already: ignore its text

// Keys that came while the BIOS buffer was full: a burst (keys typed while the
// title screen shows and the data is read, a paste, a remote desktop) waits here
// instead of being dropped. Bounded, so a key held down on a busy program cannot
// fill memory.
constexpr size_t kMostHeldBack = 1024;
std::deque<input::HostKeyCode> heldBack;

// A key for the BIOS buffer, behind those held back.
void Type(uint8_t character, uint8_t scanCode) {
  FeedHeldBackKeys();
  if (heldBack.empty() && input::HostKeyRoom() > 0) {
    input::HostKey(character, scanCode);
  } else if (heldBack.size() < kMostHeldBack) {
    heldBack.push_back({character, scanCode});
  }
}

}  // namespace

size_t KeysHeldBack() { return heldBack.size(); }

bool FeedHeldBackKeys() {
  bool moved = false;
  while (!heldBack.empty() && input::HostKeyRoom() > 0) {
    input::HostKey(heldBack.front().character, heldBack.front().scanCode);
    heldBack.pop_front();
    moved = true;
  }
  return moved;
}

void ForgetHeldBackKeys() { heldBack.clear(); }

bool KeyDown(const SDL_KeyboardEvent& event) {
  textSuppressed = false;
  const SDL_Keycode sym = event.keysym.sym;
  const Uint16 mod = event.keysym.mod;
  keymap::Modifiers mods{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
  std::optional<keymap::BiosKey> code;
  bool known = false;
  auto lookUp = [&](const auto& rows) {
    for (const KeyRow& row : rows) {
      if (row.sdl != sym) continue;
      known = true;
      code = keymap::BiosKeyFor(row.key, mods);
      return;
    }
  };
  lookUp(keyRows);
  if (!known && !(mod & KMOD_NUM)) lookUp(keypadRows);
  if (!known && sym >= SDLK_a && sym <= SDLK_z && (mods.ctrl || mods.alt)) {
    known = true;
    code = keymap::BiosKeyFor(Key::Letter, mods, static_cast<char>('a' + (sym - SDLK_a)));
    textSuppressed = true;
  }
  if (code) Type(code->character, code->scanCode);
  return known;
}

void TextInput(const char* text) {
  if (textSuppressed) return;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 32 && c < 127) Type(c, input::ScanCodeOf(static_cast<char>(c)));
  }
}

}  // namespace sdlhost
