// A press and its release that reach the program together (a touchpad's tap,
// a remote desktop, a click made by a program) act as a click does: on the menu
// bar, a list, a button group and a dialog, in VGA and EGA, the screen after
// taps is the screen after the same clicks, and differs from the screen
// without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scratch.h"
#include "ui/controls.h"

namespace {

// What a run leaves: the picture and every text drawn.
struct Outcome {
  std::vector<uint8_t> pixels;
  std::vector<std::string> texts;
};

Outcome RunOf(const std::string& script) {
  EXPECT_EQ(fixture::RunScriptText(script).exitCode, 0) << script;
  const uint8_t* frame = graph::FramebufferPixels();
  const size_t size = static_cast<size_t>(graph::ScreenWidth) * static_cast<size_t>(graph::FramebufferHeight());
  return Outcome{std::vector<uint8_t>(frame, frame + size), headless::TextsDrawn()};
}

std::string At(const ui::Button& b) {
  return std::to_string((b.x1 + b.x2) / 2) + " " + std::to_string((b.y1 + b.y2) / 2);
}

// A case: keys that lead to the place, then the pointer actions there; "%"
// stands for the action (click or tap). The positions come from the buttons
// as start-up laid them out in the mode.
struct TapCase {
  const char* name;
  std::string (*lead)();     // input before the presses
  std::string (*presses)();  // lines of "% X Y"
};

// clang-format off
const TapCase kCases[] = {
  {"MenuBar",     [] { return std::string(); },
                  [] { return "% " + At(ui::controls.menu[ui::kMenuStat]) + "\n"; }},
  {"ListEntry",   [] { return std::string(); },
                  [] { return std::string("% 100 70\n% 400 40\n"); }},
  {"ButtonGroup", [] { return std::string("key F2\n"); },
                  [] { return "% " + At(ui::controls.kind[2]) + "\n% " + At(ui::controls.method[3]) + "\n"; }},
  {"Dialog",      [] { return std::string("key F9\n"); },
                  [] { return "% " + At(ui::controls.utilMenu[4]) + "\n% " + At(ui::controls.colorMenu[2]) +
                              "\n% " + At(ui::controls.colorMenu[5]) + "\n"; }},
};
// clang-format on

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

std::string Replace(std::string text, const std::string& with) {
  for (size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, with);
  return text;
}

class TapTest : public support::FreshProgram, public ::testing::WithParamInterface<std::tuple<TapCase, bool>> {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(60)));
  }
  support::ScratchDirectory dir_;
};

TEST_P(TapTest, ATapActsAsAClick) {
  const TapCase& c = std::get<0>(GetParam());
  const std::string mode = std::get<1>(GetParam()) ? "mode ega\n" : "";
  const std::string lead = mode + c.lead();
  const Outcome untouched = RunOf(lead);
  const std::string presses = c.presses();  // the buttons of this mode, laid out by the run above
  const Outcome clicked = RunOf(lead + Replace(presses, "click"));
  const Outcome tapped = RunOf(lead + Replace(presses, "tap"));
  EXPECT_NE(clicked.pixels, untouched.pixels) << "the clicks must change the screen";
  EXPECT_EQ(tapped.pixels, clicked.pixels);
  EXPECT_EQ(tapped.texts, clicked.texts);
}

INSTANTIATE_TEST_SUITE_P(Places, TapTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Ega" : "Vga");
                         });

class TapOnceTest : public support::FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(60)));
  }
  support::ScratchDirectory dir_;
};

TEST_F(TapOnceTest, ATapOnListF1SwitchesTheOrderOnce) {
  // LIST F1 on LIST switches between name and symbol order: one tap, one switch.
  auto pages = [] {
    int n = 0;
    for (const std::string& text : headless::TextsDrawn()) n += text == "ALL STOCKS TAGGED";
    return n;
  };
  RunOf("");
  const std::string f1 = At(ui::controls.menu[ui::kMenuList]);
  RunOf("tap " + f1 + "\n");
  EXPECT_EQ(pages(), 2);
  RunOf("tap " + f1 + "\ntap " + f1 + "\n");
  EXPECT_EQ(pages(), 3);
}

}  // namespace
