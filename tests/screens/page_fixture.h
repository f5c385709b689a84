// Fixture of the PAGE, CRIT and TAG screen tests: data files whose stocks get
// a chosen recommendation under the default criteria, and small helpers on
// the text log and the screen.
//
// Every stock has a high of 32 4/8 and a low of 17 4/8 in all 40 quarters, so
// each method projects that range: midpoint 25, fixed bracket 22 to 28 (VARIABLE
// ROR 27.3 %), fixed return 22.22 to 27.78 (VARIABLE BRACKET 37 %), all inside
// the default bands. Its price is 20 in quarter 1, 25 up to quarter 39 and the
// chosen price in quarter 40, which decides the recommendations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/program_fixture.h"

namespace pagefix {

// Latest prices and what the two strategies make of them.
// clang-format off
inline constexpr double kBuyBoth        = 21.0;    // fixed bracket BUY,  fixed return BUY
inline constexpr double kSellBoth       = 29.0;    // fixed bracket SELL, fixed return SELL
inline constexpr double kNoAction       = 25.0;    // NO ACTION, NO ACTION
inline constexpr double kReturnSellOnly = 27.875;  // NO ACTION, fixed return SELL
inline constexpr double kReturnBuyOnly  = 22.125;  // NO ACTION, fixed return BUY
inline constexpr double kTooDear        = 60.0;    // above the CURRENT PRICE band: rejected
// clang-format on

struct TestStock {
  std::string name;      // up to 18 characters
  std::string symbol;    // up to 3 characters
  std::string industry;  // 3-letter code
  double latestPrice;    // price of quarter 40, a multiple of 1/8
  double high = 32.5;    // every quarter's high, a multiple of 1/8
  double low = 17.5;     // every quarter's low, a multiple of 1/8
};

// `count` stocks "STOCK 01".. with symbols "S01".., all at `latestPrice`.
std::vector<TestStock> Stocks(int count, double latestPrice);

// Six stocks, "A BUYER" to "F FLAT": one for each of the five latest prices
// above and one whose flat prices give a degenerate projection (rejected).
std::vector<TestStock> Mixed();
// Mixed() and a second buyer, "G BUYER".
std::vector<TestStock> MixedWithSecondBuyer();

// The bytes of a VELTRAND.DAT holding `stocks`.
std::vector<uint8_t> DataFile(const std::vector<TestStock>& stocks);

// Writes VELTRAND.DAT for `stocks` into `dir` and runs the program under `script`.
int Run(const support::ScratchDirectory& dir, const std::vector<TestStock>& stocks, const std::string& script);

// `count` lines "key NAME".
std::string Keys(const std::string& name, int count);

// Texts drawn since the last time `marker` was drawn (everything when never).
std::vector<std::string> TextsSinceLast(const std::string& marker);

// How often `text` was drawn.
int TimesDrawn(const std::string& text);

// Colour number at screen pixel (x, y).
int PixelAt(int x, int y);

// The text records drawn with exactly `text`, in drawing order.
std::vector<graph::TextRecord> RecordsOf(const std::string& text);

// Whether the files hold the same bytes (two snapshots of the same picture).
bool SameFile(const std::string& a, const std::string& b);

// Whether two snapshots look the same left of column x. Colours are compared
// as shown: text removed by drawing it again in the background colour leaves
// that colour's number where colour 0 was, which shows the same.
bool SameLeftOf(const std::string& a, const std::string& b, int x);

}  // namespace pagefix
