// A fresh headless machine in graphics mode for each test, with helpers to read
// the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"

namespace testgraph {

// The smallest screen rectangle holding every lit pixel.
struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
  bool operator==(const Box&) const = default;
};

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override { Enter(graph::VGA); }
  void TearDown() override { headless::Reset(); }

  static void Enter(int adapter) {
    headless::Reset();
    headless::SetAdapter(adapter);
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
  }

  // Screen pixel (x, y), whatever the viewport.
  static int At(int x, int y) { return graph::FramebufferPixels()[y * graph::ScreenWidth + x]; }

  // Screen positions of all pixels that are not 0.
  static std::set<std::pair<int, int>> Lit() {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < graph::FramebufferHeight(); ++y)
      for (int x = 0; x < graph::FramebufferWidth(); ++x)
        if (At(x, y) != 0) lit.insert({x, y});
    return lit;
  }

  static Box Bounds() {
    Box b;
    for (auto [x, y] : Lit()) {
      b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
    }
    return b;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

}  // namespace testgraph
