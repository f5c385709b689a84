// Test fixtures of the main program.
#include "tests/app/fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/sim_script.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "platform/host/headless/headless.h"

namespace fixture {

// Names run against the stock numbers: with count 12, stock 1 is STOCK 012 and stock 12 is STOCK
// 001. An order by name therefore differs from the order in the file.
std::vector<FixtureStock> NumberedStocks(int count) {
  static const char* const kCodes[] = {"OIL", "MED", "TEL", "FIN", "AUT"};
  std::vector<FixtureStock> stocks;
  for (int s = 1; s <= count; ++s) {
    char name[32], symbol[8];
    std::snprintf(name, sizeof name, "STOCK %03d", count + 1 - s);
    // Symbols run in a third order: a letter pair chosen by s * 7 modulo 26.
    std::snprintf(symbol, sizeof symbol, "%c%c", 'A' + (s * 7) % 26, 'A' + s % 26);
    // Industry codes repeat every five stocks, starting at MED for stock 1 and reaching OIL at
    // stock 5.
    stocks.push_back({name, symbol, kCodes[s % 5]});
  }
  return stocks;
}

// Builds the file through the program's global stock store, so whatever the store held is lost and
// it is left cleared.
std::vector<uint8_t> StockFileBytes(const std::vector<FixtureStock>& stocks) {
  stock::ClearStockStore();
  stock::stockCount = static_cast<int16_t>(stocks.size());
  stock::firstQuarterDate = 1982.0;
  // Quarter steps of 0.25 from 1982.0 to 1991.75 make 40 quarters, the count given to every stock
  // below.
  stock::lastQuarterDate = 1991.75;
  for (int s = 1; s <= stock::stockCount; ++s) {
    // The store counts stocks from 1, the vector from 0.
    const FixtureStock& f = stocks[s - 1];
    stock::quarterCount[s] = 40;
    stock::stockStore.stockName[s].Assign(f.name);
    stock::stockStore.stockSymbol[s].Assign(f.symbol);
    stock::stockStore.industryCode[s].Assign(f.industry);
    for (int q = 1; q <= stock::kQuarters; ++q) {
      // Stock 1 in quarter 4 gets 20 + 1 + 2 + 3 = 26, so high 30 and low 23. The eighths add less
      // than a dollar, which keeps the price between low and high.
      const int base = 20 + s % 30 + q / 2 + (q % 4 == 0 ? 3 : 0);
      stock::stockStore.highDollars[s][q] = static_cast<uint8_t>(base + 4);
      stock::stockStore.lowDollars[s][q] = static_cast<uint8_t>(base - 3);
      stock::stockStore.priceDollars[s][q] = static_cast<uint8_t>(base);
      stock::stockStore.priceEighths[s][q] = static_cast<uint8_t>(q % 8);
      stock::stockStore.peRatio[s][q] = static_cast<uint8_t>(10 + q % 7);
    }
  }
  // The bytes have to be taken before the store is cleared again.
  std::vector<uint8_t> bytes = stock::StockDataToBytes();
  stock::ClearStockStore();
  return bytes;
}

ScratchDirectory::ScratchDirectory() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrand-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch directory";
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Steps out of the folder before deleting it. The error_code overloads report failures without
  // throwing, as a destructor must not throw.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A script that does not parse marks the test failed, but the run still goes ahead because EXPECT
// does not return.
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
    // This test alone would also accept a longer text with the same ending: looking for HIGH would
    // find AVERAGE HIGH.
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      // The text field is the ninth; make sure the whole text matched.
      int spaces = 0;
      std::size_t i = 0;
      // Stops just past the eighth space, so the rest of the line is the whole text, including
      // spaces of its own.
      for (; i < line.size() && spaces < 8; ++i) spaces += line[i] == ' ';
      if (line.substr(i) == text) lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> TextsInColor(int color) {
  std::vector<std::string> texts;
  // Texts come back in log order, and one logged twice appears twice.
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.color == color) texts.push_back(t.text);
  }
  return texts;
}

}  // namespace fixture
