// The main loop on the real program: each function key enters its own screen,
// a key that selects no screen leaves the command alone, a screen left for
// a later one in the table is entered in the same pass, and the click that
// leaves a screen for LIST F1 acts once.
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "ui/command.h"

namespace {

// Index of the last drawing of `text` in the text log; -1 when it was never drawn.
long LastDrawn(const std::string& text) {
  const std::vector<std::string> texts = headless::TextsDrawn();
  const auto found = std::find(texts.rbegin(), texts.rend(), text);
  return found == texts.rend() ? -1 : static_cast<long>(texts.rend() - found) - 1;
}

bool Drawn(const std::string& text) { return LastDrawn(text) >= 0; }

struct ScreenCase {
  const char* key;   // function key pressed on the LIST screen
  const char* text;  // a text only that screen draws
};

// clang-format off
constexpr ScreenCase kScreens[] = {
  {"F2", "HILO"},                       // PLOT: its chart-kind group
  {"F3", "8 QTR AVERAGE HIGH -->"},     // STAT: a figure's label
  {"F4", "DFLT"},                       // CRIT: the default-criteria button
  {"F5", "COMPUTING RECOMMENDATIONS"},  // PAGE: its progress line
  {"F6", "AEROSPACE/DEFENSE"},          // INDS: an industry box
  {"F7", "4. TAG ALL"},                 // TAG: an option
  {"F9", "5: EXIT PROGRAM"},            // UTIL: a menu line
};
// clang-format on

class MainLoopTest : public support::FreshProgram, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(12)));
  }
  support::ScratchDirectory dir_;
};

TEST_P(MainLoopTest, TheFunctionKeyEntersItsScreen) {
  const ScreenCase c = GetParam();
  ASSERT_FALSE(Drawn(c.text));
  EXPECT_EQ(fixture::RunScriptText(std::string("key ") + c.key + "\n").exitCode, 0);
  EXPECT_TRUE(Drawn(c.text)) << c.key;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MainLoopTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.key); });

// The first entry of the last LIST page drawn; empty when none was drawn.
std::string FirstEntryOfLastList() {
  std::string first;
  bool afterTitle = false;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text == "ALL STOCKS TAGGED") {
      first.clear();
      afterTitle = true;
    } else if (afterTitle && t.horiz == graph::LeftText && t.vert == graph::BottomText) {
      first = t.text;
      afterTitle = false;
    }
  }
  return first;
}

// A click on LIST F1 leaves every other screen for the list as it was: the
// press that left the screen must not reach the LIST screen as its own F1,
// which would switch the list to the other order.
TEST_P(MainLoopTest, AClickOnListLeavesForTheListInItsOrder) {
  const ScreenCase c = GetParam();
  EXPECT_EQ(fixture::RunScriptText(std::string("key ") + c.key + "\nclick 30 10\n").exitCode, 0);
  EXPECT_GT(LastDrawn("ALL STOCKS TAGGED"), LastDrawn(c.text)) << c.key;
  EXPECT_EQ(FirstEntryOfLastList().substr(0, 10), "STOCK 001 ") << c.key;
}

TEST(MainLoop, CodesOfNoScreenRunNothingInAPass) {
  for (uint8_t code : {ui::kKeyF8, ui::kKeyF10, uint8_t{0}, ui::kKeyUp}) {
    ui::PendingCommand = code;
    EXPECT_FALSE(app::RunOnePass()) << int(code);
    EXPECT_EQ(ui::PendingCommand, code);
  }
}

TEST_F(MainLoopTest, EveryScreenInTurnAndBackToTheList) {
  // Each screen left for the next one (UTIL, which takes no function keys,
  // aside), then TAG left for LIST: each screen is drawn after the one before.
  std::string script;
  for (const ScreenCase& c : kScreens) {
    if (std::string(c.key) != "F9") script += std::string("key ") + c.key + "\n";
  }
  script += "key F1\n";
  EXPECT_EQ(fixture::RunScriptText(script).exitCode, 0);
  long previous = -1;
  for (const ScreenCase& c : kScreens) {
    if (std::string(c.key) == "F9") continue;
    EXPECT_GT(LastDrawn(c.text), previous) << c.key;
    previous = LastDrawn(c.text);
  }
  EXPECT_GT(LastDrawn("ALL STOCKS TAGGED"), previous) << "the LIST screen is shown again";
}

}  // namespace
