// The PAGE screen driven through the harness.
#include <gtest/gtest.h>

#include "engine/forecast.h"
#include "main/selection.h"
#include "platform/host/headless/headless.h"
#include "tests/screens/page_fixture.h"

namespace {


using pagefix::Stocks;

TEST(PageScratch, Look) {
  fixture::ScratchDirectory dir;
  std::vector<pagefix::TestStock> stocks = {
      {"BUYER", "BUY", "OIL", pagefix::kBuyBoth},
      {"SELLER", "SEL", "OIL", pagefix::kSellBoth},
      {"NOTHING", "NOA", "OIL", pagefix::kNoAction},
      {"RET SELL", "RS", "OIL", pagefix::kReturnSellOnly},
      {"RET BUY", "RB", "OIL", pagefix::kReturnBuyOnly},
      {"DEAR", "DR", "OIL", pagefix::kTooDear},
  };
  pagefix::Run(dir, stocks, "key f5\nsnap /tmp/pg/page_vga.png\nkey f4\nsnap /tmp/pg/crit_vga.png\nkey f7\nsnap /tmp/pg/tag_vga.png\n");
  for (auto& t : headless::TextsDrawn()) printf("%s\n", t.c_str());
}

}  // namespace
