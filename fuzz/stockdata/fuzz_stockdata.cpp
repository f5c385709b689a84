// Fuzz target for VELTRAND.DAT: the bytes are loaded as the program loads the
// file, then the quarter axis, ranges, initial parameters and the industry
// composite are computed, and every stock (the composite too) is evaluated and
// screened with every method and windows 1, 12 and 16. Every figure of the
// forecast must be finite and every recommendation one of the three words; a
// refused file leaves the store alone, a loaded one writes back as it was read.
//
// An input of 41729 bytes or more is the file itself. A shorter input is first
// offered as a (short) file, then packed into a full image, so the fuzzer can
// reach the engine without writing 41 kilobytes per case:
//   bytes 0-1    stockCount (int16, little-endian)
//   bytes 2-13   first and latest quarter dates (two Real48)
//   then one 309-byte block per stock row 1, 2, ...: quarterCount (int16),
//   name (19), symbol (4), industry code (4), then high dollars, high eighths,
//   low dollars, low eighths, close dollars, close eighths and P/E for quarters
//   1..40 (7 x 40). A last partial block is padded with zeros.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/composite.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "main/selection.h"
#include "main/stockfile.h"
#include "main/stockstore.h"
#include "main/vocabulary.h"

namespace {

// Layout of the file (the packed form's blocks are copied to these places).
// clang-format off
constexpr size_t kQuarterCountAt = 2;      // 135 x int16
constexpr size_t kDatesAt        = 272;    // two Real48
constexpr size_t kMatricesAt     = 284;    // seven 135 x 40 matrices
constexpr size_t kMatrixSize     = 5400;
constexpr size_t kNameAt         = 38084;  // 135 x 19
constexpr size_t kSymbolAt       = 40649;  // 135 x 4
constexpr size_t kIndustryAt     = 41189;  // 135 x 4
constexpr size_t kHeaderSize     = 14;     // packed: count and dates
constexpr size_t kBlockSize      = 2 + 19 + 4 + 4 + 7 * 40;
// clang-format on
constexpr std::string_view kSentinel = "UNTOUCHED";

std::vector<uint8_t> Unpack(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(stock::kStockFileSize, 0);
  std::vector<uint8_t> in(data, data + size);
  if (in.size() < kHeaderSize) in.resize(kHeaderSize, 0);
  std::memcpy(&image[0], &in[0], 2);
  std::memcpy(&image[kDatesAt], &in[2], 12);
  const size_t blocks = (in.size() - kHeaderSize + kBlockSize - 1) / kBlockSize;
  in.resize(kHeaderSize + blocks * kBlockSize, 0);
  for (size_t b = 0; b < blocks && b < static_cast<size_t>(stock::kStockRows); ++b) {
    const uint8_t* block = &in[kHeaderSize + b * kBlockSize];
    std::memcpy(&image[kQuarterCountAt + 2 * b], block, 2);
    std::memcpy(&image[kNameAt + 19 * b], block + 2, 19);
    std::memcpy(&image[kSymbolAt + 4 * b], block + 21, 4);
    std::memcpy(&image[kIndustryAt + 4 * b], block + 25, 4);
    for (size_t m = 0; m < 7; ++m)
      std::memcpy(&image[kMatricesAt + m * kMatrixSize + 40 * b], block + 29 + 40 * m, 40);
  }
  return image;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSlots(const engine::SlotArray& slots) {
  for (double v : slots) Require(std::isfinite(v));
}

bool IsWord(std::string_view w) { return w == engine::kBuy || w == engine::kSell || w == engine::kNoAction; }

void CheckForecast() {
  const engine::StockForecast& f = engine::forecast;
  for (const engine::SlotArray* a :
       {&f.projectedHigh, &f.projectedLow, &f.bracketMid, &f.fixedBracketBuyPrice, &f.fixedBracketSellPrice,
        &f.variableRor, &f.fixedReturnBuyPrice, &f.fixedReturnSellPrice, &f.variableBracket, &f.highError,
        &f.lowError})
    CheckSlots(*a);
  for (double v : {f.averageHighError, f.averageLowError, f.fixedBracketGrossRorBuyCase, f.fixedBracketNetRorBuyCase,
                   f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase, f.fixedReturnGrossRorBuyCase,
                   f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase})
    Require(std::isfinite(v));
  Require(IsWord(f.fixedBracketRecommendation) && IsWord(f.fixedReturnRecommendation) && IsWord(f.recommendation));
  Require(stock::lastQuarter >= 1 && stock::lastQuarter <= stock::kQuarters);
}

void RunEngine() {
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
  selection::ApplyIndustrySelection();
  engine::BuildIndustryComposite();
  for (int s = 1; s <= stock::stockCount + 1; ++s) {
    stock::currentStock = static_cast<int16_t>(s);
    for (int16_t method = engine::kMethodLN; method <= engine::kMethodSP; ++method) {
      for (int16_t window : {1, 12, 16}) {
        engine::projectionMethod = method;
        engine::projectionWindow = window;
        engine::ClearForecast();
        engine::EvaluateStock();
        CheckForecast();
        engine::ScreenStock();
        CheckForecast();
      }
    }
  }
}

void LoadAndRun(std::span<const uint8_t> bytes) {
  // A refused file must leave the store as it was: one stock with a known name.
  stock::ClearStockStore();
  stock::stockCount = 1;
  stock::stockStore.stockName[1].Assign(kSentinel);
  const stock::LoadResult r = stock::LoadStockDataFromBytes(bytes);
  if (r.outcome != stock::LoadOutcome::loaded) {
    Require(!r.message.empty());
    Require(stock::stockCount == 1 && stock::stockStore.stockName[1].View() == kSentinel);
    return;
  }
  Require(stock::stockCount >= 0 && stock::stockCount <= stock::kMaxStocks);
  // The writer gives the file back byte for byte, but for a date whose exponent
  // byte is 0, which is the value 0 and written as six zero bytes.
  std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + stock::kStockFileSize);
  for (size_t at : {kDatesAt, kDatesAt + 6})
    if (expected[at] == 0) std::fill(&expected[at], &expected[at] + 6, 0);
  Require(stock::StockDataToBytes() == expected);
  RunEngine();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vocab::InitVocabulary();
  vocab::SetDefaultCriteria();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadAndRun({data, size});
  if (size < static_cast<size_t>(stock::kStockFileSize)) LoadAndRun(Unpack(data, size));
  return 0;
}
