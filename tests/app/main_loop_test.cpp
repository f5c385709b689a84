// The main loop's pass over the screen table, and codes that name no screen.
#include "app/main_loop.h"

#include <gtest/gtest.h>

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

}  // namespace
