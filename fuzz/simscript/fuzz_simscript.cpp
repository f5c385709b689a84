// Fuzz target for veltrand-sim scripts: any text parses to a script or to an
// error naming a line of the text; a parsed script keeps its positions on the
// screen of its mode and its lines in order.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/require.h"
#include "app/sim_script.h"

using fuzzdata::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sim::ParseResult r = sim::ParseScript(text);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  if (!r.ok) {
    Require(!r.error.empty());
    Require(r.errorLine >= 1 && r.errorLine <= lines);
    return 0;
  }
  const int height = r.script.ega ? 350 : 480;
  int previous = 0;
  for (const sim::Command& c : r.script.commands) {
    Require(c.line > previous && c.line <= lines);
    previous = c.line;
    using Kind = sim::Command::Kind;
    const bool pointer = c.kind == Kind::press || c.kind == Kind::click || c.kind == Kind::tap;
    if (pointer || c.kind == Kind::move)
      Require(c.x >= 0 && c.x < 640 && c.y >= 0 && c.y < height);
    if (pointer || c.kind == Kind::release)
      Require(c.button == 0 || c.button == 1);
  }
  return 0;
}
