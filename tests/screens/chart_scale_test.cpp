// Chart scales as the user sees them: the value labels at the left of the
// chart for each kind and layout, the capped P/E bar, the projected ranges
// above the historical peak, and the year ticks for a whole and a quarter
// first date.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/forecast.h"
#include "engine/ranges.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "tests/screens/plot_fixture.h"
#include "ui/chart_mapping.h"

namespace {

using plottest::PlotTest;

// Texts drawn in the small font, horizontally, at `size`, above screen row `below`.
std::vector<std::string> SmallTexts(int size, int below) {
  std::vector<std::string> texts;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.font == graph::SmallFont && t.direction == graph::HorizDir && t.size == size && t.y < below &&
        !plottest::IsCaption(t)) {
      texts.push_back(t.text);
    }
  }
  return texts;
}

std::vector<std::string> Labels(int from, int to, int step) {
  std::vector<std::string> labels;
  for (int v = from; v <= to; v += step) labels.push_back(std::to_string(v));
  return labels;
}

struct ScaleCase {
  const char* name;
  int stock;
  int16_t kind;
  int16_t layout;
  double yMax;      // top of the scale
  int labelStep;    // value between two labels
  int topLabel;     // the highest label
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

class ChartScaleTest : public PlotTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ChartScaleTest, LabelsTheValueAxisUpToTheScaleTop) {
  const ScaleCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(c.stock);
  UseSettings(c.kind, screens::kStyleLine, c.layout);
  RunPlot();
  // In DUAL only the top pane shows the chosen stock.
  const int below = c.layout == screens::kLayoutDual ? PaneTop(true) : graph::GetMaxY() + 1;
  EXPECT_EQ(SmallTexts(4, below), Labels(0, c.topLabel, c.labelStep));
  if (c.layout == screens::kLayoutSingle) {
    EXPECT_DOUBLE_EQ(ui::chartMapping.yMax, c.yMax);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, ChartScaleTest, ::testing::Values(
  ScaleCase{"price_high_50",        plottest::kFifty,  screens::kPlotHilo,    screens::kLayoutSingle,  60, 10,  60},
  ScaleCase{"price_high_49",        plottest::kFlat,   screens::kPlotHilo,    screens::kLayoutSingle,  50, 10,  50},
  ScaleCase{"price_high_0",         plottest::kZero,   screens::kPlotHilo,    screens::kLayoutSingle,  10,  5,  10},
  ScaleCase{"percent_flat_ranges",  plottest::kFlat,   screens::kPlotPercent, screens::kLayoutSingle,  20,  5,  20},
  ScaleCase{"pe_peak_195",          plottest::kPe195,  screens::kPlotPe,      screens::kLayoutSingle, 198, 20, 180},
  ScaleCase{"pe_peak_250",          plottest::kPe250,  screens::kPlotPe,      screens::kLayoutSingle, 198, 20, 180},
  ScaleCase{"dual_price_high_50",   plottest::kFifty,  screens::kPlotHilo,    screens::kLayoutDual,    60, 20,  60},
  ScaleCase{"dual_pe_peak_195",     plottest::kPe195,  screens::kPlotPe,      screens::kLayoutDual,   198, 40, 160}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlotTest, APeRatioAbove200IsDrawnAsABarTo199) {
  StartProgram(graph::VGA);
  ShowStock(plottest::kPe250);
  UseSettings(screens::kPlotPe, screens::kStyleLine, screens::kLayoutSingle);
  RunPlot();
  // Pane pixels: the screen's viewport is the work area the chart was drawn in.
  const int x = ui::ToScreenX(engine::quarterDate[33] - 0.025);
  const int y = ui::ToScreenY(199);
  EXPECT_EQ(graph::GetPixel(x, y), graph::LightRed);
  EXPECT_NE(graph::GetPixel(x, y - 1), graph::LightRed);
}

TEST_F(PlotTest, ProjectedRangesAreCappedAndKeptInsideTheChart) {
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  UseSettings(screens::kPlotPercent, screens::kStyleLine, screens::kLayoutSingle);
  RunPlot();
  struct Slot {
    double high, low, percent;
  };
  const double peak = screens::chartWork.chartPeak;
  const double top = ui::chartMapping.yMax;
  ASSERT_GT(peak, 25.0);
  // clang-format off
  const Slot slots[] = {
    {11.0,  10.0,  10.0},       // an ordinary range
    {10.0,  20.0,  0.0},        // high below low: no range
    {0.6,   0.05,  20.0},       // a low below 0.1 counts as 0.5
    {13.0,  10.0,  30.0},       // below the peak stays
    {100.0, 10.0,  top - 1.0},  // above the historical peak: just below the top
  };
  // clang-format on
  for (int k = 1; k <= 5; ++k) {
    engine::forecast.projectedHigh[k] = slots[k - 1].high;
    engine::forecast.projectedLow[k] = slots[k - 1].low;
  }
  screens::ComputeChartScale();
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(screens::chartWork.projectedRangePercent[k], slots[k - 1].percent, 1e-9) << "slot " << k;
  }
}

struct YearCase {
  const char* name;
  double firstDate;
  const char* firstLabel;  // the first year label
};

class YearTickTest : public PlotTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearTickTest, TicksStartAtTheFirstWholeYearAndTheGridInsideIt) {
  const YearCase& c = GetParam();
  StartProgram(graph::VGA, c.firstDate);
  ShowStock(plottest::kWavy);
  UseSettings(screens::kPlotPe, screens::kStyleLine, screens::kLayoutSingle);
  RunPlot();
  const std::vector<std::string> years = SmallTexts(0, graph::GetMaxY() + 1);
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), c.firstLabel);
  // A row just below the top of the plot area, where no bar reaches.
  const int row = ui::chartMapping.yOrigin + 3;
  const double firstYear = std::stod(c.firstLabel);
  EXPECT_EQ(graph::GetPixel(ui::ToScreenX(firstYear + (c.firstDate == 1982.0 ? 1 : 0)), row), graph::LightGray)
      << "first vertical grid line";
  EXPECT_EQ(graph::GetPixel(ui::chartMapping.xOrigin, row), graph::White) << "left edge keeps its frame line";
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text == c.firstLabel && t.font == graph::SmallFont && t.size == 0) {
      EXPECT_EQ(t.x, ui::ToScreenX(firstYear));
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(FirstDates, YearTickTest, ::testing::Values(
  YearCase{"whole_year",   1982.0,  "1982"},
  YearCase{"quarter_year", 1982.25, "1983"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DateRangeCase {
  const char* name;
  double firstDate, lastDate;
};

std::ostream& operator<<(std::ostream& out, const DateRangeCase& c) { return out << c.name; }

class DamagedDatesTest : public PlotTest, public ::testing::WithParamInterface<DateRangeCase> {};

// A data file whose dates make no sense still gives charts, in bounded time.
TEST_P(DamagedDatesTest, DrawEveryKindAndLayoutWithoutHanging) {
  StartProgram(graph::VGA, GetParam().firstDate, GetParam().lastDate);
  ShowStock(plottest::kWavy);
  QueueKeys("PPPMPPPSF");
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(screens::plotLayout, screens::kLayoutDual);
  EXPECT_LE(SmallTexts(0, graph::GetMaxY() + 1).size(), 100u * 2 * 7) << "year labels of seven charts";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dates, DamagedDatesTest, ::testing::Values(
  DateRangeCase{"latest_far_ahead", 1982.0, 1.0e30},
  DateRangeCase{"both_huge",        1.0e20, 1.0e20},
  DateRangeCase{"latest_before",    1982.0, 1900.0},
  DateRangeCase{"no_span",          1982.0, 1980.75}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
