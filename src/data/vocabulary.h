// Vocabulary tables: the industry table, the twelve criteria with their default
// bands, and the titles of the four tag sets. InitVocabulary fills them at
// start-up; the criteria screen changes the bands; the engine reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vocab {

constexpr int kIndustries = 28;      // industry table entries; 28 is ALL INDUSTRIES
constexpr int kRealIndustries = 27;  // entries 1..27 are industries that stocks carry
constexpr int kAllIndustries = 28;   // the pseudo-industry standing for all of them
constexpr int kCriteria = 12;
constexpr int kTagSets = 4;

// Criterion numbers.
constexpr int kPriceErrorHigh = 1;
constexpr int kPriceErrorLow = 2;
constexpr int kPeRatio = 3;
constexpr int kLastQtrChange = 4;
constexpr int kLastYearChange = 5;
constexpr int kGrowthPerYear = 6;
constexpr int kFixedBracket = 7;
constexpr int kVariableRor = 8;
constexpr int kCurrentPrice = 9;
constexpr int kTaxAndCommission = 10;
constexpr int kFixedRor = 11;
constexpr int kVariableBracket = 12;

// Tag sets.
constexpr int kTagBuy = 1;
constexpr int kTagSell = 2;
constexpr int kTagCriteria = 3;
constexpr int kTagAll = 4;

struct IndustryEntry {
  std::string_view industryName;  // up to 26 characters
  std::string_view industryCode;  // exactly 3 characters
};

// The industry table, entries 1..28 (entry 0 unused, empty).
extern const std::array<IndustryEntry, kIndustries + 1> IndustryTable;

// Filled by InitVocabulary; entry 0 unused.
inline std::array<std::string_view, kTagSets + 1> tagSetTitle{};          // up to 35 characters
inline std::array<std::string_view, kCriteria + 1> criterionName{};       // up to 16 characters
inline std::array<int16_t, kCriteria + 1> criterionScaleStart{};         // value at the top of the 100-unit scale
inline std::array<int16_t, kCriteria + 1> criterionMin{};                // accepted band, lower end (percent, or dollars / plain for 9 / 3)
inline std::array<int16_t, kCriteria + 1> criterionMax{};                // accepted band, upper end; the value of 7, 10, 11

// The engine's working copies of criterionMax[7] (FIXED BRACKET) and
// criterionMax[11] (FIXED ROR), percent. Set by SetDefaultCriteria, when the
// criteria screen is left, and at the start of every evaluation; each thread's
// own, as the stock under evaluation is (stockstore.h).
inline thread_local int16_t fixedBracketPercent = 40;
inline thread_local int16_t fixedReturnPercent = 25;

// Fills the tag-set titles, the criteria names and scale starts, and sets the
// engine's initial settings (projectionMethod 1, projectionWindow 12). The
// criteria bands are set by SetDefaultCriteria. Running it again gives the same
// result. The initial values of the screens' own settings are set by their owners.
void InitVocabulary();

// Default bands for all twelve criteria, then fixedBracketPercent := criterionMax[7]
// and fixedReturnPercent := criterionMax[11]. Names and scale starts stay.
void SetDefaultCriteria();

// The industry name of a stock's code: three blanks unless the code equals one
// of the codes of entries 1..27 exactly (same length, same case).
std::string_view IndustryNameOf(std::string_view code);

}  // namespace vocab
