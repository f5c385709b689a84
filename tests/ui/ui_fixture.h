// A fresh headless machine in graphics mode with the toolkit's start-up
// layout, for the toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace uitest {

// Graphics on the headless host in `adapter` (graph::VGA or graph::EGA), the
// start-up layout and buttons, an empty event queue.
void StartGraphics(int adapter);

// Every pixel of the screen, row by row.
std::vector<uint8_t> ScreenPixels();

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace uitest
