// The reversible parts of a chart: the projection overlay drawn and erased
// restores every pixel (where lines cross each other and the band too), a
// short history draws only the slots it has, and method, style and window
// changes on the screen (and paging in DUAL) leave the chart as it was once
// they come full circle, and the projections stay inside the chart's frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ranges.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "tests/screens/plot_fixture.h"
#include "ui/chart_mapping.h"
#include "ui/frame.h"
#include "ui/command.h"

namespace {

using plottest::PlotTest;

struct OverlayCase {
  const char* name;
  int stock;
  int16_t style;
};

std::ostream& operator<<(std::ostream& out, const OverlayCase& c) { return out << c.name; }

class OverlayTest : public PlotTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTest, EraseRestoresEveryPixel) {
  const OverlayCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(c.stock);
  UseSettings(screens::kPlotHilo, c.style, screens::kLayoutSingle);
  RunPlot();
  const std::vector<uint8_t> drawn = plottest::ScreenPixels();
  screens::DrawProjectionOverlay(true);
  const std::vector<uint8_t> bare = plottest::ScreenPixels();

  int changed = 0, overBand = 0, crossings = 0, leftmost = graph::ScreenWidth;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == bare[i]) continue;
    ++changed;
    const int shift = (drawn[i] - bare[i] + 16) % 16;
    if (shift != screens::kBackProjectionDelta && shift != screens::kProjectionDelta) ++crossings;
    if (bare[i] == graph::Cyan) ++overBand;
    leftmost = std::min(leftmost, static_cast<int>(i % graph::ScreenWidth));
  }
  EXPECT_GT(changed, 0);
  if (c.style != screens::kStyleOff) {
    EXPECT_GT(overBand, 0) << "back-projections should cross the price band";
  }
  if (c.style == screens::kStyleLine) {
    EXPECT_GT(crossings, 0) << "back-projections should cross each other";
  }
  // No slot of a short history reaches before its first quarter.
  EXPECT_GE(leftmost, ui::ToScreenX(engine::quarterDate[1]) - 1);

  screens::DrawProjectionOverlay(false);
  EXPECT_EQ(plottest::ScreenPixels(), drawn);
  screens::DrawProjectionOverlay(true);
  EXPECT_EQ(plottest::ScreenPixels(), bare);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Styles, OverlayTest, ::testing::Values(
  OverlayCase{"line",       plottest::kWavy,  screens::kStyleLine},
  OverlayCase{"curv",       plottest::kWavy,  screens::kStyleCurv},
  OverlayCase{"off",        plottest::kWavy,  screens::kStyleOff},
  OverlayCase{"short_line", plottest::kShort, screens::kStyleLine},
  OverlayCase{"short_curv", plottest::kShort, screens::kStyleCurv}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The projections stay inside the chart's frame, off the frame itself and off
// the buttons over the chart: every pixel the overlay changes lies inside the
// frame of the last chart drawn (the lower pane's in DUAL), in every style,
// layout and adapter. The wavy stock's projections run past the chart's top.
struct ClipCase {
  const char* name;
  int16_t style;
  int16_t layout;
  int adapter;
};

class OverlayClipTest : public PlotTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(OverlayClipTest, StaysInsideTheChartsFrame) {
  const ClipCase& c = GetParam();
  StartProgram(c.adapter);
  ShowStock(plottest::kWavy);
  UseSettings(screens::kPlotHilo, c.style, c.layout);
  RunPlot();
  const std::vector<uint8_t> drawn = plottest::ScreenPixels();
  screens::DrawProjectionOverlay(true);
  const std::vector<uint8_t> bare = plottest::ScreenPixels();
  graph::ViewPortType pane;
  graph::GetViewSettings(pane);
  const int left = pane.x1 + ui::ToScreenX(ui::chartMapping.xMin);
  const int right = pane.x1 + ui::ToScreenX(screens::chartFrame.xMax);
  const int top = pane.y1 + ui::ToScreenY(ui::chartMapping.yMax);
  const int bottom = pane.y1 + ui::ToScreenY(screens::chartFrame.yMin);
  int changed = 0, outside = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == bare[i]) continue;
    ++changed;
    const int x = static_cast<int>(i % graph::ScreenWidth), y = static_cast<int>(i / graph::ScreenWidth);
    if ((x <= left || x >= right || y <= top || y >= bottom) && ++outside <= 3) {
      ADD_FAILURE() << "(" << x << ", " << y << ") outside (" << left << ", " << top << ")-(" << right << ", "
                    << bottom << ")";
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(outside, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(StylesAndLayouts, OverlayClipTest, ::testing::Values(
  ClipCase{"line_single_vga", screens::kStyleLine, screens::kLayoutSingle, graph::VGA},
  ClipCase{"curv_single_vga", screens::kStyleCurv, screens::kLayoutSingle, graph::VGA},
  ClipCase{"off_single_vga",  screens::kStyleOff,  screens::kLayoutSingle, graph::VGA},
  ClipCase{"line_dual_vga",   screens::kStyleLine, screens::kLayoutDual,   graph::VGA},
  ClipCase{"curv_dual_ega",   screens::kStyleCurv, screens::kLayoutDual,   graph::EGA},
  ClipCase{"line_single_ega", screens::kStyleLine, screens::kLayoutSingle, graph::EGA},
  ClipCase{"line_dual_ega",   screens::kStyleLine, screens::kLayoutDual,   graph::EGA}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlotTest, AShortHistoryShowsOnlyTheProjectedRangesOfItsQuarters) {
  StartProgram(graph::VGA);
  ShowStock(plottest::kShort);
  UseSettings(screens::kPlotPercent, screens::kStyleLine, screens::kLayoutSingle);
  RunPlot();
  // Ten quarters: slots 7..16 stand for quarters 1..10 and show at quarters 5..14.
  int bars = 0, leftmost = graph::ScreenWidth;
  const int row = ui::ToScreenY(0.001) - 1;
  for (int x = 0; x < graph::ScreenWidth; ++x) {
    if (graph::GetPixel(x, row) != graph::Yellow) continue;
    leftmost = std::min(leftmost, x);
    if (graph::GetPixel(x - 1, row) != graph::Yellow) ++bars;
  }
  EXPECT_EQ(bars, 10);
  EXPECT_EQ(leftmost, ui::ToScreenX(engine::quarterDate[5]) + 2 - 1);
}

struct ChangeCase {
  const char* name;
  int adapter;
  int16_t kind;
  int16_t layout;
  std::string keys;   // a full circle of changes
  bool firstChanges;  // the first key alone changes the picture
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class FullCircleTest : public PlotTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  // The picture after the entry and `keys`, from the start-up settings.
  std::vector<uint32_t> After(const std::string& keys) {
    const ChangeCase& c = GetParam();
    ShowStock(plottest::kWavy);
    UseSettings(c.kind, screens::kStyleLine, c.layout);
    QueueKeys(keys);
    EXPECT_FALSE(RunPlot());
    return plottest::ScreenColors();
  }
};

TEST_P(FullCircleTest, LeavesTheChartAsItWas) {
  const ChangeCase& c = GetParam();
  StartProgram(c.adapter);
  const std::vector<uint32_t> entry = After("");
  if (c.firstChanges) {
    EXPECT_NE(After(c.keys.substr(0, c.keys[0] == '\x01' ? 2 : 1)), entry);
  }
  EXPECT_EQ(After(c.keys), entry);
}

const std::string kDown16 = [] {
  std::string keys;
  for (int i = 0; i < 16; ++i) keys += std::string("\x01") + static_cast<char>(ui::kKeyDown);
  return keys;
}();

// PgDn then PgUp: the top pane drawn again for another stock and back.
const std::string kPageDownUp =
    std::string("\x01") + static_cast<char>(ui::kKeyPgDn) + "\x01" + static_cast<char>(ui::kKeyPgUp);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Changes, FullCircleTest, ::testing::Values(
  ChangeCase{"price_methods",          graph::VGA, screens::kPlotHilo,    screens::kLayoutSingle, "FFFF",  true},
  ChangeCase{"price_styles",           graph::VGA, screens::kPlotHilo,    screens::kLayoutSingle, "SSS",   true},
  ChangeCase{"price_windows",          graph::VGA, screens::kPlotHilo,    screens::kLayoutSingle, kDown16, true},
  ChangeCase{"dual_price_methods",     graph::VGA, screens::kPlotHilo,    screens::kLayoutDual,   "fff",   true},
  ChangeCase{"dual_price_styles",      graph::VGA, screens::kPlotHilo,    screens::kLayoutDual,   "sss",   true},
  ChangeCase{"dual_price_windows",     graph::VGA, screens::kPlotHilo,    screens::kLayoutDual,   kDown16, true},
  ChangeCase{"percent_methods",        graph::VGA, screens::kPlotPercent, screens::kLayoutSingle, "FFFF",  true},
  ChangeCase{"percent_windows",        graph::VGA, screens::kPlotPercent, screens::kLayoutSingle, kDown16, true},
  ChangeCase{"pe_methods",             graph::VGA, screens::kPlotPe,      screens::kLayoutSingle, "FFFF",  false},
  ChangeCase{"ega_price_styles",       graph::EGA, screens::kPlotHilo,    screens::kLayoutSingle, "SSS",   true},
  ChangeCase{"ega_dual_price_methods", graph::EGA, screens::kPlotHilo,    screens::kLayoutDual,   "FFF",   true},
  ChangeCase{"ega_dual_percent_windows", graph::EGA, screens::kPlotPercent, screens::kLayoutDual, kDown16, true},
  ChangeCase{"dual_paging",            graph::VGA, screens::kPlotHilo,    screens::kLayoutDual,   kPageDownUp, true},
  ChangeCase{"ega_dual_paging",        graph::EGA, screens::kPlotPe,      screens::kLayoutDual,   kPageDownUp, true}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
