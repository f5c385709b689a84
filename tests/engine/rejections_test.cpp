// What rejected a stock: the screening's answer without disturbing an
// evaluation, the names, and the counts of an empty result's message.
#include <gtest/gtest.h>

#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/rejections.h"
#include "engine/screening.h"
#include "tests/support/stock_store.h"

namespace {

// The band is 30 to 20 with the given P/E in every quarter, so at a price of 21 the P/E criterion
// alone can decide the screening.
void BandStock(double price, int pe) {
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters = testdata::Flat(40, 30, 20, 25, pe);
  quarters.back().close = price;
  testdata::SetStock(1, quarters);
  testdata::Derive();
  testdata::OpenAllBands();
  stock::currentStock = 1;
}

TEST(ScreeningRejection, AnswersAsScreenStockAndKeepsTheEvaluation) {
  BandStock(21, 10);
  vocab::criterionMin[vocab::kPeRatio] = 20;  // a P/E of 10 is now outside its band
  engine::EvaluateStock();
  // These are copies, not references. ScreeningRejection is compared with the same globals that
  // the evaluation filled, and a reference would always equal itself.
  const engine::StockForecast evaluated = engine::forecast;
  const engine::QuarterArray series = engine::quarterHigh;
  EXPECT_EQ(engine::ScreeningRejection(), vocab::kPeRatio);
  EXPECT_EQ(engine::forecast.projectedHigh, evaluated.projectedHigh) << "every slot of the evaluation is kept";
  EXPECT_EQ(engine::forecast.averageHighError, evaluated.averageHighError);
  EXPECT_EQ(engine::forecast.recommendation, evaluated.recommendation);
  EXPECT_EQ(engine::quarterHigh, series);
  // ScreenStock comes last because it works on the shared forecast; its own answer is left in
  // rejectedBy and must agree with the one above.
  engine::ScreenStock();
  EXPECT_EQ(engine::rejectedBy, vocab::kPeRatio);

  // The rebuilt stock has its P/E band open again, so nothing rejects it and the answer is 0.
  BandStock(21, 10);
  engine::EvaluateStock();
  EXPECT_EQ(engine::ScreeningRejection(), 0);
}

TEST(RejectionName, NamesTheCriterionTheGuardOrNothing) {
  vocab::InitVocabulary();
  EXPECT_EQ(engine::RejectionName(vocab::kPeRatio), "PE RATIO");
  EXPECT_EQ(engine::RejectionName(engine::kRejectedByGuard), "NO USABLE PROJECTION");
  EXPECT_EQ(engine::RejectionName(0), "");
  // A number past the last criterion gives an empty name, as 0 does.
  EXPECT_EQ(engine::RejectionName(vocab::kCriteria + 1), "");
}

TEST(RejectionCounts, TopReasonsMostFirstAsManyAsFit) {
  vocab::InitVocabulary();
  engine::RejectionCounts counts;
  EXPECT_TRUE(counts.Empty());
  EXPECT_EQ(counts.Top(48), "");
  for (int i = 0; i < 12; ++i) counts.Count(vocab::kPriceErrorHigh);
  for (int i = 0; i < 30; ++i) counts.Count(vocab::kPeRatio);
  for (int i = 0; i < 12; ++i) counts.Count(engine::kRejectedByGuard);
  counts.Count(0);  // passed: not counted
  EXPECT_FALSE(counts.Empty());
  // The text is exactly 32 characters: 11 for the first reason, 2 for the separator and 19 for the
  // second. A reason that just fits is kept, and the third would need 57.
  EXPECT_EQ(counts.Top(32), "PE RATIO 30, PRICE ERROR HIGH 12");
  EXPECT_EQ(counts.Top(60), "PE RATIO 30, PRICE ERROR HIGH 12, NO USABLE PROJECTION 12");
  // The first reason takes 11 characters, more than the 5 allowed, but a message with no reason
  // would say nothing.
  EXPECT_EQ(counts.Top(5), "PE RATIO 30") << "the first reason even when it is wider";
}

}  // namespace
