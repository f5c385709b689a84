// Golden snapshots of the PLOT screen: each chart kind in SINGLE and DUAL, on
// VGA and EGA, for a stock whose projections cross each other and the band.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/plot_screen.h"
#include "tests/support/golden.h"
#include "tests/screens/plot_fixture.h"

namespace {

// One picture to check. The name serves three purposes: the snapshot's file name, the golden
// picture to compare with, and the source of the test's own name.
struct Case {
  int16_t kind;
  int16_t layout;
  int adapter;
  const char* name;
};

// GoogleTest prints a parameter through this operator, so a failure shows the picture's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class PlotGoldenTest : public plottest::PlotTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlotGoldenTest, MatchesTheGoldenPicture) {
  const Case& c = GetParam();
  StartProgram(c.adapter);
  ShowStock(plottest::kWavy);
  UseSettings(c.kind, screens::kStyleLine, c.layout);
  // No input is queued, so the run ends as soon as the screen waits for some. The framebuffer then
  // holds the finished first drawing, and the result of the run is not needed.
  RunPlot();
  // The snapshot goes to the test's scratch directory, apart from the golden picture it is
  // compared with.
  const std::string snapshot = dir_.path() + "/" + c.name;
  std::string error;
  // ASSERT stops the test here if the file could not be written, because the comparison below
  // needs it.
  ASSERT_TRUE(headless::WritePng(snapshot, &error)) << error;
  // An empty string means that the pictures match; other text is shown in the failure.
  EXPECT_EQ(golden::CompareWithGolden(snapshot, c.name), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KindsAndLayouts, PlotGoldenTest, ::testing::Values(
  Case{screens::kPlotHilo,    screens::kLayoutSingle, graph::VGA, "plot_hilo_single_vga.png"},
  Case{screens::kPlotHilo,    screens::kLayoutDual,   graph::VGA, "plot_hilo_dual_vga.png"},
  Case{screens::kPlotPercent, screens::kLayoutSingle, graph::VGA, "plot_percent_single_vga.png"},
  Case{screens::kPlotPercent, screens::kLayoutDual,   graph::VGA, "plot_percent_dual_vga.png"},
  Case{screens::kPlotPe,      screens::kLayoutSingle, graph::VGA, "plot_pe_single_vga.png"},
  Case{screens::kPlotPe,      screens::kLayoutDual,   graph::VGA, "plot_pe_dual_vga.png"},
  Case{screens::kPlotHilo,    screens::kLayoutSingle, graph::EGA, "plot_hilo_single_ega.png"},
  Case{screens::kPlotHilo,    screens::kLayoutDual,   graph::EGA, "plot_hilo_dual_ega.png"},
  Case{screens::kPlotPercent, screens::kLayoutSingle, graph::EGA, "plot_percent_single_ega.png"},
  Case{screens::kPlotPercent, screens::kLayoutDual,   graph::EGA, "plot_percent_dual_ega.png"},
  Case{screens::kPlotPe,      screens::kLayoutSingle, graph::EGA, "plot_pe_single_ega.png"},
  Case{screens::kPlotPe,      screens::kLayoutDual,   graph::EGA, "plot_pe_dual_ega.png"}),
  [](const auto& info) {
    std::string name = info.param.name;
    // Drops the 5 characters of "plot_" and the 4 of ".png": "plot_hilo_single_vga.png" has 24, so
    // 15 remain, "hilo_single_vga". The dot has to go, since GoogleTest allows only letters,
    // digits and underscores here.
    name = name.substr(5, name.size() - 9);  // plot_<...>.png
    return name;
  });
// clang-format on

}  // namespace
