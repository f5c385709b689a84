// The script parser of veltrand-sim: every command form, and the errors with
// the line they name.
#include "app/sim_script.h"

#include <gtest/gtest.h>

namespace {

using sim::Command;
using sim::ParseScript;

// The three setup commands only set fields of the script, while the twelve others become entries
// of commands in the order written.
TEST(SimScript, ReadsEveryCommandForm) {
  const sim::ParseResult r = ParseScript(
      "# a comment line\n"
      "mode ega\n"
      "nomouse device\n"
      "freemem 49999\n"
      "\n"
      "key F10   # trailing comment\n"
      "key ctrl-pgdn\n"
      "type AB #1\n"
      "press 10 20 right\n"
      "release\n"
      "move 639 349\n"
      "click 5 6\n"
      "tap 7 8 right\n"
      "wheel down 3\n"
      "wheel up\n"
      "snap out.png\n"
      "texts log.txt\r\n");
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  EXPECT_TRUE(r.script.ega);
  EXPECT_EQ(r.script.mouse, sim::MouseSetup::noDevice);
  EXPECT_TRUE(r.script.freeMemorySet);
  EXPECT_EQ(r.script.freeMemory, 49999u);
  const std::vector<Command>& c = r.script.commands;
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0].kind, Command::Kind::key);
  EXPECT_EQ(c[0].scanCode, 0x44);
  EXPECT_EQ(c[0].line, 6);
  // Key names are accepted in lower case as well; 118 is 0x76, the BIOS scan code of Ctrl+PgDn.
  EXPECT_EQ(c[1].scanCode, 118);
  EXPECT_EQ(c[2].kind, Command::Kind::type);
  EXPECT_EQ(c[2].text, "AB #1");  // a type line has no comment
  EXPECT_EQ(c[3].kind, Command::Kind::press);
  EXPECT_EQ(c[3].x, 10);
  EXPECT_EQ(c[3].y, 20);
  EXPECT_EQ(c[3].button, 1);
  EXPECT_EQ(c[4].kind, Command::Kind::release);
  // Without a button word the number is 0; the word right gives 1.
  EXPECT_EQ(c[4].button, 0);
  EXPECT_EQ(c[5].kind, Command::Kind::move);
  // The point 639 349 is the last dot of the 640 by 350 EGA screen, so it must pass;
  // ErrorsNameTheirLine has row 350 refused.
  EXPECT_EQ(c[6].kind, Command::Kind::click);
  EXPECT_EQ(c[6].button, 0);
  EXPECT_EQ(c[7].kind, Command::Kind::tap);
  EXPECT_EQ(c[7].x, 7);
  EXPECT_EQ(c[7].y, 8);
  EXPECT_EQ(c[7].button, 1);
  EXPECT_EQ(c[8].kind, Command::Kind::wheel);
  EXPECT_EQ(c[8].x, 3);
  // For the wheel, x holds the steps with their sign: down 3 gives 3, and up without a count is
  // one step, -1.
  EXPECT_EQ(c[9].x, -1);
  EXPECT_EQ(c[10].kind, Command::Kind::snap);
  EXPECT_EQ(c[10].text, "out.png");
  EXPECT_EQ(c[11].kind, Command::Kind::texts);
  // This script line ends in CR LF, and the CR must not become part of the file name.
  EXPECT_EQ(c[11].text, "log.txt");
}

TEST(SimScript, KeyNamesGiveBiosCodes) {
  struct Case {
    const char* name;
    uint8_t character, scanCode;
  };
  // Keys without an ASCII character give 0 and differ by scan code alone; ENTER, ESC, BKSP and TAB
  // carry both codes.
  const Case cases[] = {
      {"F1", 0, 0x3B},   {"UP", 0, 0x48},        {"DOWN", 0, 0x50},      {"LEFT", 0, 0x4B},
      {"RIGHT", 0, 0x4D}, {"PGUP", 0, 0x49},     {"PGDN", 0, 0x51},      {"CTRL-PGUP", 0, 132},
      {"ENTER", 13, 0x1C}, {"ESC", 27, 0x01},    {"BKSP", 8, 0x0E},      {"TAB", 9, 0x0F},
      {"HOME", 0, 0x47},  {"END", 0, 0x4F},
  };
  for (const Case& k : cases) {
    // No newline follows the name, so the last line of a script may end without one.
    const sim::ParseResult r = ParseScript(std::string("key ") + k.name);
    ASSERT_TRUE(r.ok) << k.name;
    EXPECT_EQ(r.script.commands[0].character, k.character) << k.name;
    EXPECT_EQ(r.script.commands[0].scanCode, k.scanCode) << k.name;
  }
}

TEST(SimScript, ErrorsNameTheirLine) {
  struct Case {
    const char* script;
    int line;
  };
  // Limits are tested at the first value refused: x 640 and y 480 on VGA, y 350 once mode ega is
  // set. 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits if the parser did not check
  // for overflow.
  const Case cases[] = {
      {"key F11", 1},                   // unknown key
      {"key", 1},                       // key without a name
      {"\n\nfly 1 2", 3},               // unknown command
      {"key F1\nmode ega", 2},          // setup after input
      {"snap a.png\nfreemem 5", 2},     // setup after a snapshot
      {"mode cga", 1},                  // unknown mode
      {"nomouse cat", 1},
      {"freemem -1", 1},
      {"freemem 4294967296", 1},        // above 32 bits
      {"click 640 0", 1},               // off the screen
      {"click 0 480", 1},
      {"mode ega\nclick 0 350", 2},     // off the EGA screen
      {"press 1", 1},                   // y missing
      {"click 1 2 middle", 1},
      {"move 1 2 left", 1},             // move takes no button
      {"release up", 1},
      {"type", 1},                      // nothing to type
      {"type \x01", 1},                 // not printable
      {"snap", 1},
      {"texts a b", 1},
      {"click 1x 2", 1},
      {"wheel", 1},                     // no direction
      {"wheel left", 1},
      {"wheel down 0", 1},              // steps 1 to 100
      {"wheel up 101", 1},
      {"wheel up 2 3", 1},
  };
  for (const Case& c : cases) {
    const sim::ParseResult r = ParseScript(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_EQ(r.errorLine, c.line) << c.script;
    EXPECT_FALSE(r.error.empty()) << c.script;
  }
}

// Other tests run an empty script to see start-up alone, so it must parse, and its defaults are
// VGA with the mouse attached.
TEST(SimScript, EmptyScriptIsValid) {
  const sim::ParseResult r = ParseScript("");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.script.commands.empty());
  EXPECT_FALSE(r.script.ega);
  EXPECT_EQ(r.script.mouse, sim::MouseSetup::attached);
}

}  // namespace
