// Fuzz target for veltrand-pdt: the input is read both as a table source
// (parsed and built; a parse or build failure must say why) and as the bytes of
// a printer table, whose listing must build back into the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/require.h"
#include "tools/pdt/pdt_text.h"

using fuzzdata::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pdt::TableText table;
  std::string error;
  std::vector<uint8_t> built;
  if (!pdt::ParseSource(text, table, &error)) {
    Require(!error.empty());
  } else if (!pdt::BuildTable(table, built, &error)) {
    Require(!error.empty());
  }

  const std::vector<uint8_t> bytes(data, data + size);
  const std::string listing = pdt::ListTable(bytes);
  pdt::TableText again;
  error.clear();
  Require(pdt::ParseSource(listing, again, &error));
  std::vector<uint8_t> rebuilt;
  Require(pdt::BuildTable(again, rebuilt, &error));
  Require(rebuilt == bytes);
  return 0;
}
