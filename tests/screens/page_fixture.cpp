// Fixture of the PAGE, CRIT and TAG screen tests.
#include "tests/screens/page_fixture.h"

#include <cmath>
#include <cstdio>

#include "main/stockfile.h"
#include "main/stockstore.h"
#include "platform/graph.h"
#include "platform/host/headless/headless.h"

namespace pagefix {

namespace {

void SetPrice(int s, int q, double price) {
  const double whole = std::floor(price);
  stock::stockStore.priceDollars[s][q] = static_cast<uint8_t>(whole);
  stock::stockStore.priceEighths[s][q] = static_cast<uint8_t>(std::lround((price - whole) * 8));
}

}  // namespace

std::vector<TestStock> Stocks(int count, double latestPrice) {
  std::vector<TestStock> stocks;
  for (int s = 1; s <= count; ++s) {
    char name[32], symbol[16];
    std::snprintf(name, sizeof name, "STOCK %02d", s);
    std::snprintf(symbol, sizeof symbol, "S%02d", s);
    stocks.push_back({name, symbol, "OIL", latestPrice});
  }
  return stocks;
}

std::vector<uint8_t> DataFile(const std::vector<TestStock>& stocks) {
  stock::ClearStockStore();
  stock::stockCount = static_cast<int16_t>(stocks.size());
  stock::firstQuarterDate = 1982.0;
  stock::lastQuarterDate = 1991.75;
  for (int s = 1; s <= stock::stockCount; ++s) {
    const TestStock& t = stocks[s - 1];
    stock::quarterCount[s] = stock::kQuarters;
    stock::stockStore.stockName[s].Assign(t.name);
    stock::stockStore.stockSymbol[s].Assign(t.symbol);
    stock::stockStore.industryCode[s].Assign(t.industry);
    for (int q = 1; q <= stock::kQuarters; ++q) {
      stock::stockStore.highDollars[s][q] = 32;
      stock::stockStore.highEighths[s][q] = 4;
      stock::stockStore.lowDollars[s][q] = 17;
      stock::stockStore.lowEighths[s][q] = 4;
      stock::stockStore.peRatio[s][q] = 15;
      SetPrice(s, q, q == 1 ? 20.0 : q == stock::kQuarters ? t.latestPrice : 25.0);
    }
  }
  std::vector<uint8_t> bytes = stock::StockDataToBytes();
  stock::ClearStockStore();
  return bytes;
}

int Run(const fixture::ScratchDirectory& dir, const std::vector<TestStock>& stocks, const std::string& script) {
  dir.Write("VELTRAND.DAT", DataFile(stocks));
  return fixture::RunScriptText(script).exitCode;
}

std::vector<std::string> TextsSinceLast(const std::string& marker) {
  std::vector<std::string> texts;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text == marker) texts.clear();
    texts.push_back(t.text);
  }
  return texts;
}

int TimesDrawn(const std::string& text) {
  int times = 0;
  for (const graph::TextRecord& t : headless::TextLog()) times += t.text == text;
  return times;
}

int PixelAt(int x, int y) {
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
  return graph::GetPixel(x, y);
}

}  // namespace pagefix
