// Parser of veltrand-sim scripts. Words are matched ignoring case; a '#'
// starts a comment, except on a `type` line, whose text runs to the end of
// the line (so that '#' can be typed).
#include "app/sim_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace sim {

namespace {

// Turns the text of a script into setup values and an ordered list of commands, stopping at the
// first wrong line. ParseScript cuts the text at newlines and hands each line to a new LineParser,
// which picks a handler by the first word. The handlers write straight into the one ParseResult
// that all lines share. Setup words are refused once a command is stored, so the screen mode is
// settled before a pointer position is checked against it. A handler adds its command only after
// its checks have passed, so a wrong line leaves no half-filled command behind.
struct KeyName {
  const char* name;
  // Zero for keys that are told apart by scan code alone; ENTER, ESC, BKSP and TAB carry both
  // values.
  uint8_t character;
  uint8_t scanCode;
};

// clang-format off
const std::array<KeyName, 24> kKeys = {{
  {"F1", 0, 0x3B}, {"F2", 0, 0x3C}, {"F3", 0, 0x3D}, {"F4", 0, 0x3E}, {"F5", 0, 0x3F},
  {"F6", 0, 0x40}, {"F7", 0, 0x41}, {"F8", 0, 0x42}, {"F9", 0, 0x43}, {"F10", 0, 0x44},
  {"UP", 0, 0x48}, {"DOWN", 0, 0x50}, {"LEFT", 0, 0x4B}, {"RIGHT", 0, 0x4D},
  {"PGUP", 0, 0x49}, {"PGDN", 0, 0x51}, {"CTRL-PGUP", 0, 132}, {"CTRL-PGDN", 0, 118},
  {"HOME", 0, 0x47}, {"END", 0, 0x4F},
  {"ENTER", 13, 0x1C},  // carriage return
  {"ESC", 27, 0x01},    // escape
  {"BKSP", 8, 0x0E},    // backspace
  {"TAB", 9, 0x0F},     // tab
}};
// clang-format on

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: toupper is undefined for a negative value, which a plain char above 127
    // can be.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The words are views into `text`, not copies, so they are valid only as long as the script text
// is. Blank text gives an empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks end the text without starting a word; the test keeps an empty word out of
    // the list, so " a  b " gives just "a" and "b".
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number within the bounds: "12x" stops early and fails, and a value too
// large for long long fails through `ec`. `value` may already hold an out-of-range number when
// this returns false, so use it only after true.
bool ParseNumber(std::string_view word, long long low, long long high, long long& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Takes the digits without their 0x, which from_chars does not accept. There is no upper bound
// here: "1FF" succeeds as 511, and the caller must check the range.
bool ParseHex(std::string_view digits, long long& value) {
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
  return !digits.empty() && ec == std::errc() && ptr == end && value >= 0;
}

// Parses one line into `result`; false with `error` set when it is wrong.
class LineParser {
 public:
  LineParser(ParseResult& result, int line) : result_(result), line_(line) {}

  bool Parse(std::string_view text);
  // Meaningful only after Parse has returned false. It carries no line number; ParseScript reports
  // that separately.
  std::string error;

 private:
  bool Setup(std::string_view word, const std::vector<std::string_view>& args);
  bool Port(const std::vector<std::string_view>& args);
  bool Key(const std::vector<std::string_view>& args);
  bool Type(std::string_view rest);
  bool Pointer(Command::Kind kind, const std::vector<std::string_view>& args);
  bool Release(const std::vector<std::string_view>& args);
  bool Wheel(const std::vector<std::string_view>& args);
  bool FileCommand(Command::Kind kind, const std::vector<std::string_view>& args);
  bool Button(std::string_view word, int& button);
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  // Appends a command stamped with the script line. The reference points into the vector and dies
  // when the vector next grows, so fill in the command before adding another.
  Command& Add(Command::Kind kind) {
    Command command;
    command.kind = kind;
    command.line = line_;
    result_.script.commands.push_back(command);
    return result_.script.commands.back();
  }
  // Last pixel row of the mode chosen so far.
  int MaxY() const { return result_.script.ega ? 349 : 479; }

  ParseResult& result_;
  int line_;
};

bool LineParser::Parse(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  text.remove_prefix(start);
  if (text.empty() || text[0] == '#') return true;
  std::size_t wordEnd = 0;
  while (wordEnd < text.size() && !IsBlank(text[wordEnd])) ++wordEnd;
  const std::string_view word = text.substr(0, wordEnd);
  // Must come before the '#' cut and the splitting into words, both of which would spoil the text.
  // Just one blank after the word is dropped, so with two blanks before "a#b" the typed text is "
  // a#b".
  if (SameWord(word, "type")) return Type(wordEnd < text.size() ? text.substr(wordEnd + 1) : std::string_view());
  std::string_view rest = text.substr(wordEnd);
  // A '#' cuts even in the middle of an argument: "snap a#1.png" names the file "a".
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const std::vector<std::string_view> args = Words(rest);
  if (SameWord(word, "mode") || SameWord(word, "nomouse") || SameWord(word, "freemem")) return Setup(word, args);
  if (SameWord(word, "port")) return Port(args);
  if (SameWord(word, "key")) return Key(args);
  if (SameWord(word, "press")) return Pointer(Command::Kind::press, args);
  if (SameWord(word, "click")) return Pointer(Command::Kind::click, args);
  if (SameWord(word, "tap")) return Pointer(Command::Kind::tap, args);
  if (SameWord(word, "move")) return Pointer(Command::Kind::move, args);
  if (SameWord(word, "release")) return Release(args);
  if (SameWord(word, "wheel")) return Wheel(args);
  if (SameWord(word, "snap")) return FileCommand(Command::Kind::snap, args);
  if (SameWord(word, "texts")) return FileCommand(Command::Kind::texts, args);
  return Fail("unknown command '" + std::string(word) + "'");
}

bool LineParser::Setup(std::string_view word, const std::vector<std::string_view>& args) {
  // Holds for mode, nomouse and freemem alike. Among themselves they may come in any order, and a
  // repeated one replaces the earlier value.
  if (!result_.script.commands.empty()) return Fail("'" + std::string(word) + "' must come before any input");
  if (args.size() != 1) return Fail("'" + std::string(word) + "' takes one argument");
  Script& script = result_.script;
  if (SameWord(word, "mode")) {
    if (SameWord(args[0], "vga")) {
      script.ega = false;
    } else if (SameWord(args[0], "ega")) {
      script.ega = true;
    } else {
      return Fail("mode must be vga or ega");
    }
  } else if (SameWord(word, "nomouse")) {
    if (SameWord(args[0], "driver")) {
      script.mouse = MouseSetup::noDriver;
    } else if (SameWord(args[0], "device")) {
      script.mouse = MouseSetup::noDevice;
    } else {
      return Fail("nomouse must be followed by driver or device");
    }
  } else {
    long long bytes = 0;
    // The upper bound is the largest uint32_t, so the cast below loses nothing.
    if (!ParseNumber(args[0], 0, 0xFFFFFFFFLL, bytes)) return Fail("freemem needs a number of bytes");
    // Tells "freemem 0" apart from a script without freemem, since both leave the amount at 0.
    script.freeMemorySet = true;
    script.freeMemory = static_cast<uint32_t>(bytes);
  }
  return true;
}

bool LineParser::Port(const std::vector<std::string_view>& args) {
  if (!result_.script.commands.empty()) return Fail("'port' must come before any input");
  if (args.size() < 2 || args.size() > 3) return Fail("expected port NAME FILE [STATUS]");
  // clang-format off
  static constexpr std::array<std::pair<const char*, uint8_t>, 5> kPorts = {{
    {"LPT1", 0x90}, {"LPT2", 0x90}, {"LPT3", 0x90},  // parallel: ready is 0x90
    {"COM1", 0x60}, {"COM2", 0x60},                  // serial: ready is 0x60
  }};
  // clang-format on
  for (const auto& [name, ready] : kPorts) {
    if (!SameWord(args[0], name)) continue;
    // The name is taken from the table, not from the script, so "lpt1" is stored as "LPT1" and the
    // plain comparison for duplicates below is enough. Without a STATUS argument the port keeps
    // its ready byte.
    PortSetup port{name, std::string(args[1]), ready};
    if (args.size() == 3) {
      long long status = 0;
      const std::string_view word = args[2];
      // A bare "0x" does not count as hex; it goes to the decimal parser, which stops at the 'x'
      // and fails.
      const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
      const bool ok = hex ? ParseHex(word.substr(2), status) : ParseNumber(word, 0, 255, status);
      // The second test is for hex, which ParseHex does not limit: 0x1FF is refused here.
      if (!ok || status > 255) return Fail("port status must be a byte, 0 to 255 or 0x00 to 0xFF");
      port.status = static_cast<uint8_t>(status);
    }
    for (PortSetup& known : result_.script.ports) {
      if (known.name == port.name) return Fail("port " + port.name + " is set up twice");
    }
    result_.script.ports.push_back(port);
    return true;
  }
  return Fail("unknown port '" + std::string(args[0]) + "' (LPT1, LPT2, LPT3, COM1 or COM2)");
}

bool LineParser::Key(const std::vector<std::string_view>& args) {
  if (args.size() != 1) return Fail("key takes one key name");
  for (const KeyName& key : kKeys) {
    if (SameWord(args[0], key.name)) {
      Command& command = Add(Command::Kind::key);
      command.character = key.character;
      command.scanCode = key.scanCode;
      return true;
    }
  }
  return Fail("unknown key '" + std::string(args[0]) + "'");
}

bool LineParser::Type(std::string_view rest) {
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  if (rest.empty()) return Fail("type needs the characters to type");
  for (char c : rest) {
    // Tabs, control characters and bytes above 126 are refused, so an accented letter in UTF-8
    // fails the line.
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
      return Fail("type takes printable characters only");
    }
  }
  Add(Command::Kind::type).text = std::string(rest);
  return true;
}

bool LineParser::Button(std::string_view word, int& button) {
  if (SameWord(word, "left")) {
    button = 0;
  } else if (SameWord(word, "right")) {
    button = 1;
  } else {
    return Fail("button must be left or right");
  }
  return true;
}

// Serves press, click, tap and move. A move has no button, so a third word is an error there; for
// the others a missing button means left.
bool LineParser::Pointer(Command::Kind kind, const std::vector<std::string_view>& args) {
  const bool takesButton = kind != Command::Kind::move;
  if (args.size() < 2 || args.size() > (takesButton ? 3u : 2u)) {
    return Fail(takesButton ? "expected X Y [left|right]" : "expected X Y");
  }
  long long x = 0, y = 0;
  if (!ParseNumber(args[0], 0, 639, x)) return Fail("x must be a number from 0 to 639");
  // The limit follows the mode: "press 10 400" is accepted in VGA but refused after "mode ega",
  // where y ends at 349.
  if (!ParseNumber(args[1], 0, MaxY(), y)) return Fail("y must be a number from 0 to " + std::to_string(MaxY()));
  int button = 0;
  if (args.size() == 3 && !Button(args[2], button)) return false;
  Command& command = Add(kind);
  command.x = static_cast<int>(x);
  command.y = static_cast<int>(y);
  command.button = button;
  return true;
}

bool LineParser::Release(const std::vector<std::string_view>& args) {
  if (args.size() > 1) return Fail("expected release [left|right]");
  int button = 0;
  if (args.size() == 1 && !Button(args[0], button)) return false;
  Add(Command::Kind::release).button = button;
  return true;
}

bool LineParser::Wheel(const std::vector<std::string_view>& args) {
  if (args.empty() || args.size() > 2) return Fail("expected wheel up|down [STEPS]");
  int direction = 0;
  if (SameWord(args[0], "up")) {
    direction = -1;
  } else if (SameWord(args[0], "down")) {
    direction = 1;
  } else {
    return Fail("wheel turns up or down");
  }
  long long steps = 1;
  if (args.size() == 2 && !ParseNumber(args[1], 1, 100, steps)) return Fail("wheel steps must be a number from 1 to 100");
  // Direction and count share one signed field: "wheel up 3" stores -3 and "wheel down" stores 1.
  Add(Command::Kind::wheel).x = direction * static_cast<int>(steps);
  return true;
}

// The name is a single word, so it cannot contain blanks. Nothing is opened here; a bad path does
// not fail the parse.
bool LineParser::FileCommand(Command::Kind kind, const std::vector<std::string_view>& args) {
  if (args.size() != 1) return Fail("expected one file name");
  Add(kind).text = std::string(args[0]);
  return true;
}

}  // namespace

ParseResult ParseScript(std::string_view text) {
  ParseResult result;
  int line = 0;
  std::size_t start = 0;
  // With `<=` the piece after the last newline is visited too, even when empty. The last round
  // sets `start` to size + 1, which ends the loop, and an empty script counts as one blank line
  // and succeeds.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view lineText = text.substr(start, end - start);
    if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
    ++line;
    LineParser parser(result, line);
    if (!parser.Parse(lineText)) {
      // `ok` stays false, but commands from earlier lines remain in the script, so callers must
      // test `ok` before using it.
      result.errorLine = line;
      result.error = parser.error;
      return result;
    }
    start = end + 1;
  }
  result.ok = true;
  return result;
}

}  // namespace sim
