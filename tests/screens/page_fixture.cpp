// Fixture of the PAGE, CRIT and TAG screen tests.
#include "tests/screens/page_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "data/stockfile.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/png_read.h"
#include "tests/support/stock_store.h"

namespace pagefix {

std::vector<TestStock> Stocks(int count, double latestPrice) {
  std::vector<TestStock> stocks;
  for (int s = 1; s <= count; ++s) {
    // Numbers run from 1 and are padded to two digits, so stock 7 becomes "STOCK 07" with symbol
    // "S07". Up to 99 stocks the symbol keeps to three characters; number 100 would give "S100".
    char name[32], symbol[16];
    std::snprintf(name, sizeof name, "STOCK %02d", s);
    std::snprintf(symbol, sizeof symbol, "S%02d", s);
    stocks.push_back({name, symbol, "OIL", latestPrice});
  }
  return stocks;
}

std::vector<TestStock> Mixed() {
  return {
      {"A BUYER", "BUY", "OIL", kBuyBoth},
      {"B SELLER", "SEL", "OIL", kSellBoth},
      {"C IDLE", "NOA", "OIL", kNoAction},
      {"D RET SELL", "RS", "OIL", kReturnSellOnly},
      {"E RET BUY", "RB", "OIL", kReturnBuyOnly},
      {"F FLAT", "FLT", "OIL", 25.0, 25.0, 25.0},
  };
}

// The extra buyer goes last, so the first six keep their stock numbers and it becomes stock 7.
std::vector<TestStock> MixedWithSecondBuyer() {
  std::vector<TestStock> stocks = Mixed();
  stocks.push_back({"G BUYER", "BY2", "OIL", kBuyBoth});
  return stocks;
}

std::vector<uint8_t> DataFile(const std::vector<TestStock>& stocks) {
  return testdata::StockFileBytes(static_cast<int>(stocks.size()), [&stocks](int s) {
    // Stock numbers start at 1 and the vector at 0.
    const TestStock& t = stocks[s - 1];
    std::vector<testdata::Quarter> quarters;
    for (int q = 1; q <= stock::kQuarters; ++q) {
      // For a stock at kBuyBoth this gives 20 in the first quarter, 25 in those between and 21 in
      // the last.
      const double price = q == 1 ? 20.0 : q == stock::kQuarters ? t.latestPrice : 25.0;
      quarters.push_back({t.high, t.low, price, 15});
    }
    testdata::SetStock(s, quarters, t.symbol, t.industry, t.name);
  });
}

int Run(const support::ScratchDirectory& dir, const std::vector<TestStock>& stocks, const std::string& script) {
  dir.Write("VELTRAND.DAT", DataFile(stocks));
  return fixture::RunScriptText(script).exitCode;
}

std::string Keys(const std::string& name, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "key " + name + "\n";
  return script;
}

std::vector<std::string> TextsSinceLast(const std::string& marker) {
  std::vector<std::string> texts;
  for (const graph::TextRecord& t : headless::TextLog()) {
    // Clearing comes before the push, so the result starts with the marker itself.
    if (t.text == marker) texts.clear();
    texts.push_back(t.text);
  }
  return texts;
}

// Counts drawings, not what is still visible: a text removed by drawing it again counts twice.
int TimesDrawn(const std::string& text) {
  int times = 0;
  for (const graph::TextRecord& t : headless::TextLog()) times += t.text == text;
  return times;
}

int PixelAt(int x, int y) {
  // GetPixel counts from the current viewport's corner, so the viewport is first set to the whole
  // screen. It stays that way after the call.
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
  return graph::GetPixel(x, y);
}

std::vector<graph::TextRecord> RecordsOf(const std::string& text) {
  std::vector<graph::TextRecord> records;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text == text) records.push_back(t);
  }
  return records;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  const std::string da((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
  const std::string db((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
  // A file that can't be opened reads as empty, so two missing snapshots don't pass as equal.
  return !da.empty() && da == db;
}

bool SameLeftOf(const std::string& a, const std::string& b, int x) {
  testpng::Picture pa, pb;
  std::string error;
  if (!testpng::Read(a, pa, error) || !testpng::Read(b, pb, error)) return false;
  // An x equal to the width compares the whole picture; an x of 0 compares no pixels and gives
  // true.
  if (pa.width != pb.width || pa.height != pb.height || x > pa.width) return false;
  for (int row = 0; row < pa.height; ++row) {
    for (int col = 0; col < x; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * pa.width + col;
      // Each pixel number is looked up in its own picture's palette, so different numbers with
      // equal colours match.
      if (pa.palette.at(pa.pixels[i]) != pb.palette.at(pb.pixels[i])) return false;
    }
  }
  return true;
}

}  // namespace pagefix
