// BIOS codes of the keys the hosts report.
#include "platform/machine/keymap.h"

#include <gtest/gtest.h>

namespace {

using keymap::Key;
using keymap::Modifiers;

// Checks the table that turns a host's key and its modifiers into the character and scan code a
// BIOS would store. Each row is one key press, and the single parameterised test passes it to
// BiosKeyFor and compares the result. Some rows expect no code at all, such as a plain letter or
// Ctrl with Up.
struct Case {
  const char* name;
  Key key;
  Modifiers mods;
  // Given only with Key::Letter and 0 otherwise. Ctrl with 'c' gives character 3, the letter's
  // place in the alphabet.
  char letter;
  // Needed because a code of 0 and 0 is a real result: CtrlBreak has it, while Pause has no code.
  bool has;
  uint8_t character, scanCode;
};

class KeymapTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeymapTest, GivesTheBiosCode) {
  const Case& c = GetParam();
  auto code = keymap::BiosKeyFor(c.key, c.mods, c.letter);
  // Must be an ASSERT: it stops the test on a mismatch, before an empty optional is dereferenced
  // below.
  ASSERT_EQ(code.has_value(), c.has);
  if (!c.has) return;
  EXPECT_EQ(code->character, c.character);
  EXPECT_EQ(code->scanCode, c.scanCode);
}

// The flags go by position: shift, ctrl, alt.
constexpr Modifiers none{}, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};

// clang-format off
const Case cases[] = {
    {"F1",         Key::F1,        none,  0,   true,  0,  0x3B},
    {"F10",        Key::F10,       none,  0,   true,  0,  0x44},
    {"ShiftF1",    Key::F1,        shift, 0,   true,  0,  0x54},
    {"CtrlF2",     Key::F2,        ctrl,  0,   true,  0,  0x5F},
    {"AltF3",      Key::F3,        alt,   0,   true,  0,  0x6A},
    {"Up",         Key::Up,        none,  0,   true,  0,  0x48},
    {"Down",       Key::Down,      none,  0,   true,  0,  0x50},
    {"Left",       Key::Left,      none,  0,   true,  0,  0x4B},
    {"Right",      Key::Right,     none,  0,   true,  0,  0x4D},
    {"PgUp",       Key::PgUp,      none,  0,   true,  0,  0x49},
    {"PgDn",       Key::PgDn,      none,  0,   true,  0,  0x51},
    {"CtrlPgUp",   Key::PgUp,      ctrl,  0,   true,  0,  132},
    {"CtrlPgDn",   Key::PgDn,      ctrl,  0,   true,  0,  118},
    {"CtrlUp",     Key::Up,        ctrl,  0,   false, 0,  0},
    {"Enter",      Key::Enter,     none,  0,   true,  13, 0x1C},
    {"Esc",        Key::Esc,       none,  0,   true,  27, 0x01},
    {"Backspace",  Key::Backspace, none,  0,   true,  8,  0x0E},
    {"CtrlBreak",  Key::Break,     ctrl,  0,   true,  0,  0},
    {"Pause",      Key::Break,     none,  0,   false, 0,  0},
    {"CtrlC",      Key::Letter,    ctrl,  'c', true,  3,  0x2E},
    {"AltX",       Key::Letter,    alt,   'x', true,  0,  0x2D},
    {"PlainLetter",Key::Letter,    none,  'a', false, 0,  0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, KeymapTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
