// No text of any screen, dialog, message box or of the print counter leaves
// the screen, in VGA and EGA; the STAT screen's bottom titles sit on the last
// full text row, and the CRIT screen's clear of its lowest scale labels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "tests/support/print_fixture.h"
#include "ui/command.h"

namespace {

using printtest::ProgramTest;

// Queues the keys of `keys`: words F1..F10, UP, DOWN, ESC and ENTER, any
// other word typed character by character.
void QueueKeys(const std::string& keys) {
  std::istringstream words(keys);
  std::string w;
  while (words >> w) {
    if (w.size() >= 2 && w[0] == 'F' && std::isdigit(static_cast<unsigned char>(w[1]))) {
      headless::QueueExtendedKey(static_cast<uint8_t>(ui::kKeyF1 + std::stoi(w.substr(1)) - 1));
    } else if (w == "UP" || w == "DOWN") {
      headless::QueueExtendedKey(w == "UP" ? ui::kKeyUp : ui::kKeyDown);
    } else if (w == "ESC" || w == "ENTER") {
      headless::QueueChar(w == "ESC" ? 27 : 13);
    } else {
      for (char c : w) headless::QueueChar(c);
    }
  }
}

struct Scene {
  const char* name;
  const char* keys;
};

// clang-format off
constexpr Scene kScenes[] = {
  {"list",            ""},
  {"list_by_symbol",  "F1"},
  {"plot_hilo",       "F2"},
  {"plot_percent",    "F2 p"},
  {"plot_pe_dual",    "F2 p p m"},
  {"stat",            "F3"},
  {"stat_composite",  "F3 F3"},
  {"crit",            "F4"},
  {"crit_row_prompt", "F4 t"},
  {"crit_band",       "F4 b3"},
  {"crit_moving",     "F4 t1g UP"},
  {"page",            "F5"},
  {"industries",      "F6"},
  {"tag",             "F7"},
  {"no_print",        "F7 F8"},
  {"util",            "F9"},
  {"printer_dialog",  "F9 1"},
  {"port_dialog",     "F9 2"},
  {"about",           "F9 3"},
  {"colours",         "F9 4"},
  {"print_counter",   "F8"},
  {"print_stat",      "F3 F8"},
};
// clang-format on

class ScreenEdges : public ProgramTest, public ::testing::WithParamInterface<std::tuple<Scene, int>> {};

TEST_P(ScreenEdges, NoTextLeavesTheScreen) {
  const auto& [scene, adapter] = GetParam();
  ports::Simulate("LPT1", 0x90);
  QueueKeys(scene.keys);
  ASSERT_EQ(Run(adapter), -1);
  const int maxX = graph::GetMaxX(), maxY = graph::GetMaxY();
  for (const graph::TextRecord& r : headless::TextLog()) {
    if (r.text.find_first_not_of(' ') == std::string::npos) continue;
    const graph::TextBox b = graph::TextBoxOf(r);
    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= maxX && b.bottom <= maxY)
        << "\"" << r.text << "\" at (" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenEdges,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(graph::VGA, graph::EGA)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == graph::VGA ? "_vga" : "_ega");
                         });

class BottomTitles : public ProgramTest, public ::testing::WithParamInterface<int> {};

// The last box drawn with `text`.
graph::TextBox LastBoxOf(const std::string& text) {
  graph::TextBox box{};
  for (const graph::TextRecord& r : headless::TextLog()) {
    if (r.text == text) box = graph::TextBoxOf(r);
  }
  return box;
}

// The titles' boxes end on the border's first row and overlap no other text.
TEST_P(BottomTitles, StatPutsThemOnTheLastFullTextRow) {
  QueueKeys("F3");
  ASSERT_EQ(Run(GetParam()), -1);
  const int maxY = graph::GetMaxY();
  for (const char* title : {"ALL STOCKS TAGGED", "ALL INDUSTRIES"}) {
    const graph::TextBox b = LastBoxOf(title);
    EXPECT_EQ(b.bottom, maxY - 1) << title;
    for (const graph::TextRecord& r : headless::TextLog()) {
      const graph::TextBox o = graph::TextBoxOf(r);
      if (r.text == title || o.right < b.left || o.left > b.right) continue;
      EXPECT_TRUE(o.bottom < b.top || o.top > b.bottom) << title << " overlaps \"" << r.text << "\"";
    }
  }
}

TEST_P(BottomTitles, CritKeepsThemClearOfTheLowestScaleLabels) {
  QueueKeys("F4");
  ASSERT_EQ(Run(GetParam()), -1);
  const int border = graph::GetMaxY() - 1;  // the work area's thick border
  const graph::TextBox label = LastBoxOf("100");
  for (const char* title : {"ALL STOCKS TAGGED", "ALL INDUSTRIES"}) {
    const graph::TextBox b = LastBoxOf(title);
    EXPECT_GT(b.top, label.bottom + 1) << title;
    EXPECT_LT(b.bottom, border) << title;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BottomTitles, ::testing::Values(graph::VGA, graph::EGA),
                         [](const auto& info) { return std::string(info.param == graph::VGA ? "vga" : "ega"); });

}  // namespace
