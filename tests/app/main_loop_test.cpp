// The main loop's pass over the screen table, and the stand-in for screens
// that are not built yet.
#include "main/main_loop.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless.h"
#include "tests/app/fixture.h"
#include "ui/command.h"

namespace {

TEST(MainLoop, TableRunsScreensInKeyOrder) {
  const uint8_t expected[] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x43};
  ASSERT_EQ(app::screenTable.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(app::screenTable[i].code, expected[i]);
}

TEST(MainLoop, CodesOfNoScreenRunNothingInAPass) {
  for (uint8_t code : {uint8_t{0x42}, uint8_t{0x44}, uint8_t{0}, uint8_t{0x48}}) {
    ui::PendingCommand = code;
    EXPECT_FALSE(app::RunOnePass()) << int(code);
    EXPECT_EQ(ui::PendingCommand, code);
  }
}

TEST(MainLoop, ScreenNotBuiltYetAsksForTheListInTheNextPass) {
  // F2's stand-in leaves 0x3B; LIST comes earlier in the pass, so this pass
  // ends without running it.
  ui::PendingCommand = 0x3C;
  EXPECT_TRUE(app::RunOnePass());
  EXPECT_EQ(ui::PendingCommand, 0x3B);
}

TEST(MainLoop, FunctionKeyOfAMissingScreenShowsTheListAgain) {
  fixture::ScratchDirectory dir;
  dir.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(5)));
  for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F9"}) {
    const sim::RunResult run = fixture::RunScriptText(std::string("key ") + key + "\n");
    EXPECT_EQ(run.exitCode, 0) << key;
    int titles = 0;
    for (const std::string& text : headless::TextsDrawn()) titles += text == "ALL STOCKS TAGGED";
    EXPECT_EQ(titles, 2) << key;  // the LIST page is drawn again
  }
  headless::Reset();
}

}  // namespace
