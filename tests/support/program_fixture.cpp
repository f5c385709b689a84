// Test fixtures of the main program.
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/sim_script.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "platform/host/headless/headless.h"
#include "tests/support/stock_store.h"

namespace fixture {

// Makes numbered stocks, encodes them as a data file and looks up what a scripted run drew.
// NumberedStocks feeds StockFileBytes, whose bytes a test puts on disk before RunScriptText;
// LogLinesOf and TextsInColor then read the text log. Names run down from `count`, so of 30 stocks
// the first is STOCK 030, with symbol HB and industry MED.
std::vector<FixtureStock> NumberedStocks(int count) {
  static const char* const kCodes[] = {"OIL", "MED", "TEL", "FIN", "AUT"};
  std::vector<FixtureStock> stocks;
  for (int s = 1; s <= count; ++s) {
    char name[32], symbol[8];
    std::snprintf(name, sizeof name, "STOCK %03d", count + 1 - s);
    // Symbols run in a third order: a letter pair chosen by s * 7 modulo 26.
    std::snprintf(symbol, sizeof symbol, "%c%c", 'A' + (s * 7) % 26, 'A' + s % 26);
    // Both letters depend on s modulo 26, so symbols repeat from stock 27 on, which gets HB again
    // like stock 1.
    stocks.push_back({name, symbol, kCodes[s % 5]});
  }
  return stocks;
}

std::vector<uint8_t> StockFileBytes(const std::vector<FixtureStock>& stocks) {
  return testdata::StockFileBytes(static_cast<int>(stocks.size()), [&stocks](int s) {
    const FixtureStock& f = stocks[s - 1];
    stock::quarterCount[s] = 40;
    stock::stockStore.stockName[s].Assign(f.name);
    stock::stockStore.stockSymbol[s].Assign(f.symbol);
    stock::stockStore.industryCode[s].Assign(f.industry);
    for (int q = 1; q <= stock::kQuarters; ++q) {
      // Stock 1, quarter 4 has base 20 + 1 + 2 + 3 = 26, hence high 30, low 23, close 26.5 and P/E
      // 14. The close is at most 7/8 above the base, so it stays between low and high.
      const int base = 20 + s % 30 + q / 2 + (q % 4 == 0 ? 3 : 0);
      testdata::SetQuarter(s, q, {base + 4.0, base - 3.0, base + (q % 8) / 8.0, 10 + q % 7});
    }
  });
}

sim::RunResult RunScriptText(const std::string& script) {
  const sim::ParseResult parsed = sim::ParseScript(script);
  EXPECT_TRUE(parsed.ok) << "line " << parsed.errorLine << ": " << parsed.error;
  return sim::RunScript(parsed.script);
}

std::vector<std::string> LogLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  const std::string log = sim::FormatTextLog();
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    std::string line = log.substr(start, end - start);
    const std::string suffix = " " + text;
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      // The text field is the ninth; make sure the whole text matched.
      int spaces = 0;
      std::size_t i = 0;
      // Leaves i just past the eighth space. A search for OIL also meets a line ending in CRUDE
      // OIL, whose ninth field is longer and does not match.
      for (; i < line.size() && spaces < 8; ++i) spaces += line[i] == ' ';
      if (line.substr(i) == text) lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> TextsInColor(int color) {
  std::vector<std::string> texts;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.color == color) texts.push_back(t.text);
  }
  return texts;
}

}  // namespace fixture
