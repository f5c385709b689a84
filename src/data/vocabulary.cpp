// The vocabulary tables: industries, criteria with their default bands, tag-set titles.
#include "data/vocabulary.h"


namespace vocab {

// clang-format off
const std::array<IndustryEntry, kIndustries + 1> IndustryTable = {{
  { "",                   ""    },  //  0 unused
  { "AEROSPACE/DEFENSE",  "AED" },  //  1
  { "APPAREL",            "APL" },  //  2
  { "AUTOMOTIVE",         "AUT" },  //  3
  { "BUILDING",           "BDG" },  //  4
  { "CHEMICALS",          "CHM" },  //  5
  { "CONGLOMERATE",       "CGL" },  //  6
  { "ELECTRICAL",         "ELE" },  //  7
  { "FINANCIAL/BANKING",  "FIN" },  //  8
  { "FOODS/BEVERAGE",     "FDS" },  //  9
  { "HOUSEHOLD",          "HHD" },  // 10
  { "INSURANCE",          "INS" },  // 11
  { "MACHINERY",          "MCH" },  // 12
  { "MANUFACTURING",      "MNF" },  // 13
  { "MEASURE/CONTROL",    "MCL" },  // 14
  { "MEDICAL/DRUGS",      "MED" },  // 15
  { "MINING/METALS",      "MMT" },  // 16
  { "OFFICE EQUIPMENT",   "OEQ" },  // 17
  { "OIL/GAS",            "OIL" },  // 18
  { "PAPER/FOREST",       "PPF" },  // 19
  { "PUBLISHING",         "PBL" },  // 20
  { "RECREATION",         "REC" },  // 21
  { "RETAIL/WHOLESALE",   "RTL" },  // 22
  { "SERVICES",           "SRV" },  // 23
  { "STEEL",              "STL" },  // 24
  { "TELECOMMUNICATIONS", "TEL" },  // 25
  { "TRANSPORTATION",     "TRN" },  // 26
  { "UTILITIES",          "UTL" },  // 27
  { "ALL INDUSTRIES",     "ALL" },  // 28 pseudo-industry: never matched against a stock
}};

namespace {

struct CriterionRow {
  std::string_view name;
  int16_t scaleStart;
  int16_t defaultMin;
  int16_t defaultMax;
};

constexpr std::array<CriterionRow, kCriteria + 1> kCriterionRows = {{
  { "",                 0,   0,  0 },  //  0 unused
  { "PRICE ERROR HIGH", -50, -50, 50 },  //  1 highError at slot 16
  { "PRICE ERROR LOW",  -50, -50, 50 },  //  2 lowError at slot 16
  { "PE RATIO",           0,   5, 40 },  //  3 latest peRatio
  { "LAST QTR CHANGE",  -50, -40, 40 },  //  4 lastQuarterChange
  { "LAST YEAR CHANGE", -50, -40, 40 },  //  5 lastYearChange
  { "GROWTH PER YEAR",  -50,   0, 30 },  //  6 growthPerYear
  { "FIXED BRACKET",      0,   0, 40 },  //  7 the fixed bracket, percent (max only)
  { "VARIABLE ROR",       0,  20, 40 },  //  8 variableRor at slot 16
  { "CURRENT PRICE",      0,   0, 50 },  //  9 current price, dollars
  { "EST. TAX & COMM.",   0,   0, 35 },  // 10 tax and commission, percent (max only)
  { "FIXED ROR",          0,   0, 25 },  // 11 the fixed return, percent (max only)
  { "VARIABLE BRACKET",   0,  10, 40 },  // 12 variableBracket at slot 16
}};

constexpr std::array<std::string_view, kTagSets + 1> kTagSetTitles = {
  "",                    // 0 unused
  "BUY STOCKS TAGGED",   // 1
  "SELL STOCKS TAGGED",  // 2
  "CRITERIA TAGGED",     // 3
  "ALL STOCKS TAGGED",   // 4
};
// clang-format on

}  // namespace

void InitVocabulary() {
  tagSetTitle = kTagSetTitles;
  for (int k = 1; k <= kCriteria; ++k) {
    criterionName[k] = kCriterionRows[k].name;
    criterionScaleStart[k] = kCriterionRows[k].scaleStart;
  }
}

void SetDefaultCriteria() {
  for (int k = 1; k <= kCriteria; ++k) {
    criterionMin[k] = kCriterionRows[k].defaultMin;
    criterionMax[k] = kCriterionRows[k].defaultMax;
  }
  fixedBracketPercent = criterionMax[kFixedBracket];
  fixedReturnPercent = criterionMax[kFixedRor];
}

std::string_view IndustryNameOf(std::string_view code) {
  std::string_view name = "   ";
  for (int i = 1; i <= kRealIndustries; ++i)
    if (code == IndustryTable[i].industryCode) name = IndustryTable[i].industryName;
  return name;
}

}  // namespace vocab
