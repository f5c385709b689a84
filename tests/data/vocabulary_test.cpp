// Vocabulary tables: industry names, the criteria defaults and the tag-set titles.
#include "data/vocabulary.h"

#include <gtest/gtest.h>

#include "engine/projection.h"

namespace {

struct NameCase {
  const char* code;
  // Three blanks are the answer for a code that is not in the table, so a caller gets a string of
  // the same width as a code and no error.
  const char* name;
};

TEST(Vocabulary, IndustryNameOfMatchesCodesExactly) {
  // clang-format off
  const NameCase cases[] = {
    { "OIL",  "OIL/GAS" },
    { "AED",  "AEROSPACE/DEFENSE" },
    { "UTL",  "UTILITIES" },
    { "ALL",  "   " },   // the pseudo-industry is never matched
    { "oil",  "   " },   // case matters
    { "OI ",  "   " },   // two letters and a blank
    { "OI",   "   " },
    { "OILS", "   " },
    { "",     "   " },
  };
  // clang-format on
  for (const NameCase& c : cases) EXPECT_EQ(vocab::IndustryNameOf(c.code), c.name) << c.code;
}

TEST(Vocabulary, IndustryTableHasUniqueThreeLetterCodes) {
  for (int i = 1; i <= vocab::kIndustries; ++i) {
    EXPECT_EQ(vocab::IndustryTable[i].industryCode.size(), 3u) << i;
    EXPECT_LE(vocab::IndustryTable[i].industryName.size(), 26u) << i;
    // Each entry is compared only with those before it, which covers each pair once.
    for (int k = 1; k < i; ++k) EXPECT_NE(vocab::IndustryTable[i].industryCode, vocab::IndustryTable[k].industryCode);
  }
  EXPECT_EQ(vocab::IndustryTable[28].industryName, "ALL INDUSTRIES");
}

TEST(Vocabulary, DefaultsRestoreBandsAndWorkingCopiesButNotNames) {
  vocab::InitVocabulary();
  // Wrong values go in first, with each minimum above its maximum, so the checks below pass only
  // if SetDefaultCriteria really writes each band.
  vocab::criterionMin.fill(7);
  vocab::criterionMax.fill(-7);
  vocab::fixedBracketPercent = 1;
  vocab::fixedReturnPercent = 2;
  vocab::SetDefaultCriteria();
  // Criteria count from 1, so the 0 at the front of both arrays is only a filler and is not
  // compared.
  const int16_t mins[] = {0, -50, -50, 5, -40, -40, 0, 0, 20, 0, 0, 0, 10};
  const int16_t maxs[] = {0, 50, 50, 40, 40, 40, 30, 40, 40, 50, 35, 25, 40};
  for (int k = 1; k <= vocab::kCriteria; ++k) {
    EXPECT_EQ(vocab::criterionMin[k], mins[k]) << k;
    EXPECT_EQ(vocab::criterionMax[k], maxs[k]) << k;
  }
  EXPECT_EQ(vocab::fixedBracketPercent, 40);
  EXPECT_EQ(vocab::fixedReturnPercent, 25);
  // SetDefaultCriteria has to leave the names and scales as they stood after InitVocabulary.
  EXPECT_EQ(vocab::criterionName[10], "EST. TAX & COMM.");
  EXPECT_EQ(vocab::criterionScaleStart[1], -50);
}

TEST(Vocabulary, InitialisationIsRepeatable) {
  // Values other than the defaults, so that the reset below has something to change.
  engine::projectionMethod = 3;
  engine::projectionWindow = 5;
  vocab::InitVocabulary();
  // A second run must give the same tables, with no title or name added twice or moved to another
  // slot.
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  EXPECT_EQ(engine::projectionMethod, 1);
  EXPECT_EQ(engine::projectionWindow, 12);
  EXPECT_EQ(vocab::tagSetTitle[1], "BUY STOCKS TAGGED");
  EXPECT_EQ(vocab::tagSetTitle[4], "ALL STOCKS TAGGED");
  EXPECT_EQ(vocab::criterionName[1], "PRICE ERROR HIGH");
  EXPECT_EQ(vocab::criterionName[12], "VARIABLE BRACKET");
}

}  // namespace
