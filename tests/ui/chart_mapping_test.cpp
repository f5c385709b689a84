// ToScreenX and ToScreenY: origins, direction and rounding.
#include "ui/chart_mapping.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartMapping, OriginsDirectionAndRounding) {
  ui::chartMapping = ui::ChartMapping{1980.0, 50.0, 20.0, 4.0, 40, 15, 10};
  EXPECT_EQ(ui::ToScreenX(1980.0), 40);
  EXPECT_EQ(ui::ToScreenY(50.0), 15);
  EXPECT_EQ(ui::ToScreenX(1981.0), 60);
  EXPECT_EQ(ui::ToScreenY(40.0), 55);           // smaller values lie lower
  EXPECT_EQ(ui::ToScreenX(1980.125), 43);       // 2.5 rounds away from zero
  EXPECT_EQ(ui::ToScreenX(1979.875), 37);       // -2.5 as well
  EXPECT_EQ(ui::ToScreenY(1e30), -32768);       // far off the chart: clamped, not undefined
}

}  // namespace
