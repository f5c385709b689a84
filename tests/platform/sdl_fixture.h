// A display opened on SDL's offscreen video driver (no window system needed) and
// silent audio, for each test; skipped where SDL has no offscreen driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graph/graph.h"

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
    if (graph::GraphResult() != graph::grOk) GTEST_SKIP() << "SDL has no offscreen video driver here";
  }
  void TearDown() override { graph::CloseGraph(); }
};
