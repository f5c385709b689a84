// Test fixtures of the main program: small VELTRAND.DAT files of numbered
// stocks, a run of the harness on a script text, and look-ups in its text log.
#pragma once

#include <string>
#include <vector>

#include "app/sim_runner.h"
#include "tests/support/scratch.h"

namespace fixture {

struct FixtureStock {
  std::string name;      // up to 18 characters
  std::string symbol;    // up to 3 characters
  std::string industry;  // 3-letter code
};

// `count` stocks named so that the file order, the name order and the symbol
// order all differ: stock s is named "STOCK <n>" with n running downwards,
// its symbol cycles through letters.
std::vector<FixtureStock> NumberedStocks(int count);

// The bytes of a VELTRAND.DAT holding `stocks`, 40 quarters each, with
// prices that rise and fall a little.
std::vector<uint8_t> StockFileBytes(const std::vector<FixtureStock>& stocks);

// Parses `script` (which must be valid) and runs the program under it.
sim::RunResult RunScriptText(const std::string& script);

// Lines of the text log whose text is exactly `text` (as FormatTextLog writes them).
std::vector<std::string> LogLinesOf(const std::string& text);

// Texts of the log, in drawing order, that were drawn in colour `color`.
std::vector<std::string> TextsInColor(int color);

}  // namespace fixture
