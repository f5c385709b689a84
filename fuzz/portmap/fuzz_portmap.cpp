// Fuzz target for VELTRAND.PORTS: every port name looked up in the map text.
// A target found is a trimmed, non-empty piece of one line before any comment,
// PRN and AUX find what LPT1 and COM1 find, and a file name is never a port.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/require.h"
#include "platform/ports.h"

using fuzzdata::Require;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}) {
    const auto target = ports::MapTarget(text, port);
    if (!target) continue;
    Require(!target->empty());
    Require(target->find_first_of("\n#") == std::string::npos);
    Require(!IsBlank(target->front()) && !IsBlank(target->back()));
    Require(text.find(*target) != std::string_view::npos);
  }
  Require(ports::MapTarget(text, "PRN") == ports::MapTarget(text, "lpt1"));
  Require(ports::MapTarget(text, "aux") == ports::MapTarget(text, "COM1"));
  Require(!ports::MapTarget(text, "OUTPUT.PRN"));
  return 0;
}
