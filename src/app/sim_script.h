// Scripts of veltrand-sim: one command a line, '#' starting a comment. The
// parser works on a string so that it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class MouseSetup { attached, noDriver, noDevice };

struct Command {
  enum class Kind {
    key,      // one key: character and scan code
    type,     // ordinary characters, one key each (text)
    press,    // move to (x, y) and press `button`
    release,  // release `button` where the pointer is
    move,     // move to (x, y)
    click,    // press at (x, y), then release
    tap,      // press at (x, y) and release, reaching the program together
    wheel,    // the wheel turned x steps, + towards the user (down)
    snap,     // write the screen to the PNG file `text`
    texts,    // write the text log to the file `text`
  };
  Kind kind = Kind::key;
  int line = 0;           // line of the script, from 1
  uint8_t character = 0;  // key
  uint8_t scanCode = 0;   // key
  int x = 0, y = 0;       // press, move, click, tap: screen pixels
  int button = 0;         // press, release, click, tap: 0 left, 1 right
  std::string text;       // type: the characters; snap, texts: the file
};

// port NAME FILE [STATUS]: the simulated port NAME reports the BIOS status
// byte `status` and writes every byte sent to it into `file`.
struct PortSetup {
  std::string name;    // LPT1, LPT2, LPT3, COM1 or COM2 (upper case)
  std::string file;    // where the bytes go, created or emptied at the start
  uint8_t status = 0;  // BIOS status byte; ready by default (0x90 parallel, 0x60 serial)
};

struct Script {
  bool ega = false;                             // mode ega (else VGA)
  MouseSetup mouse = MouseSetup::attached;      // nomouse driver / nomouse device
  bool freeMemorySet = false;                   // freemem given
  uint32_t freeMemory = 0;                      // freemem N, bytes
  std::vector<PortSetup> ports;                 // simulated printer ports (none: real ports)
  std::vector<Command> commands;                // everything else, in order
};

struct ParseResult {
  bool ok = false;
  Script script;
  int errorLine = 0;       // line of the first error, from 1
  std::string error;       // what is wrong there
};

// Parses a whole script. Setup commands (mode, nomouse, freemem, port) must come
// before every other command. Positions must lie on the screen of the mode.
ParseResult ParseScript(std::string_view text);

}  // namespace sim
