// DrawButton, the menu bar, the frames and the title bar, checked on pixels.
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/ui/ui_fixture.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/frame.h"

namespace {

class DrawTest : public uitest::ToolkitTest {};

// Colours at points of a button: face, top bevel, left bevel, bottom bevel, right bevel.
struct ButtonColours {
  int face, top, left, bottom, right;
};

ButtonColours Sample(const ui::Button& b) {
  const int midX = (b.x1 + b.x2) / 2;
  const int midY = (b.y1 + b.y2) / 2;
  return {graph::GetPixel(b.x1 + 7, b.y1 + 6), graph::GetPixel(midX, b.y1 + 2), graph::GetPixel(b.x1 + 3, midY),
          graph::GetPixel(midX, b.y2 - 2), graph::GetPixel(b.x2 - 3, midY)};
}

TEST_F(DrawTest, RaisedAndPressedBevels) {
  ui::Button b = ui::controls.menu[5];  // "PAGE F5", 284..355 x 0..23 on VGA
  struct Case {
    uint8_t selected;
    ButtonColours expected;
  };
  const Case cases[] = {
      {0, {5, 7, 7, 8, 8}},    // raised: magenta face, lit from the top left
      {1, {14, 8, 8, 7, 7}},   // pressed: yellow face, sunk
      {2, {5, 7, 7, 8, 8}},    // any value but 1 is raised
  };
  for (const Case& c : cases) {
    b.selected = c.selected;
    ui::DrawButton(b);
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
    const ButtonColours got = Sample(b);
    EXPECT_EQ(got.face, c.expected.face) << int(c.selected);
    EXPECT_EQ(got.top, c.expected.top) << int(c.selected);
    EXPECT_EQ(got.left, c.expected.left) << int(c.selected);
    EXPECT_EQ(got.bottom, c.expected.bottom) << int(c.selected);
    EXPECT_EQ(got.right, c.expected.right) << int(c.selected);
    EXPECT_EQ(graph::GetPixel(b.x1 + 1, (b.y1 + b.y2) / 2), ui::colors.outlineColor);
  }
}

TEST_F(DrawTest, LabelIsCentredInTheLabelColour) {
  headless::ClearTextLog();
  ui::Button b = ui::controls.menu[5];
  b.selected = 1;
  ui::DrawButton(b);
  ASSERT_EQ(headless::TextLog().size(), 1u);
  const graph::TextRecord& t = headless::TextLog()[0];
  EXPECT_EQ(t.text, "PAGE F5");
  EXPECT_EQ(t.x, (355 - 284) / 2 + 284);
  EXPECT_EQ(t.y, 23 / 2 + 1);
  EXPECT_EQ(t.color, 5);  // pressed: the label takes the menu colour
  EXPECT_EQ(t.horiz, graph::CenterText);
  EXPECT_EQ(t.vert, graph::CenterText);
  EXPECT_EQ(t.font, graph::DefaultFont);
}

TEST_F(DrawTest, ButtonRestoresTheWorkAreaViewport) {
  ui::SelectUpperArea();
  ui::DrawButton(ui::controls.back);
  graph::ViewPortType v;
  graph::GetViewSettings(v);
  EXPECT_EQ(v.x1, ui::workArea.left);
  EXPECT_EQ(v.y1, ui::workArea.top);
  EXPECT_EQ(v.x2, ui::workArea.right);
  EXPECT_EQ(v.y2, ui::workArea.bottom);
  EXPECT_TRUE(v.clip);
}

// The bar's frame: its top row, its last row above the work area and its
// right edge, whatever line style was in force; the work area's first row is
// not the bar's.
TEST_F(DrawTest, MenuBarOutlineIsRedAtStartUpAndBrownInSetOne) {
  struct Case {
    int lineWidth;  // in force before the bar is drawn
    int colorSet;   // 0: the start-up colours
    int outline;
  };
  for (const Case& c : {Case{graph::NormWidth, 0, graph::Red}, Case{graph::ThickWidth, 0, graph::Red},
                        Case{graph::NormWidth, 1, graph::Brown}}) {
    if (c.colorSet != 0) ui::LoadColorSet(c.colorSet);
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
    graph::ClearViewPort();
    graph::SetLineStyle(graph::SolidLn, 0, c.lineWidth);
    ui::DrawMenuBar();
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
    EXPECT_EQ(graph::GetPixel(300, 0), c.outline);
    EXPECT_EQ(graph::GetPixel(300, 22), c.outline);
    EXPECT_EQ(graph::GetPixel(639, 10), c.outline);
    EXPECT_EQ(graph::GetPixel(300, 23), 0) << "the work area's first row";
  }
  EXPECT_EQ(ui::colors.colorSetIndex, 1);
}

TEST_F(DrawTest, FramesSetTheirAreas) {
  struct Case {
    void (*open)();
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {ui::OpenFullFrame, 0, 23, 639, 479},
      {ui::OpenUpperFrame, 0, 23, 615, 251},
      {ui::OpenLowerFrame, 0, 251, 615, 479},
      {ui::SelectFullArea, 0, 23, 639, 479},
      {ui::SelectUpperArea, 0, 23, 615, 251},
      {ui::SelectLowerArea, 0, 251, 615, 479},
  };
  for (const Case& c : cases) {
    c.open();
    EXPECT_EQ(ui::workArea.left, c.left);
    EXPECT_EQ(ui::workArea.top, c.top);
    EXPECT_EQ(ui::workArea.right, c.right);
    EXPECT_EQ(ui::workArea.bottom, c.bottom);
  }
}

TEST_F(DrawTest, OpenFrameClearsAndDrawsALightBlueBorder) {
  graph::SetViewPort(0, 0, 639, 479, graph::ClipOff);
  graph::SetFillStyle(graph::SolidFill, graph::Green);
  graph::Bar(0, 0, 639, 479);
  ui::OpenLowerFrame();
  graph::SetViewPort(0, 0, 639, 479, graph::ClipOff);
  EXPECT_EQ(graph::GetPixel(300, 251), graph::LightBlue);  // top border row
  EXPECT_EQ(graph::GetPixel(300, 300), 0);                 // cleared inside
  EXPECT_EQ(graph::GetPixel(625, 300), graph::Green);      // right-hand strip untouched
  EXPECT_EQ(graph::GetPixel(300, 100), graph::Green);      // upper half untouched
}

TEST_F(DrawTest, TitleBarCoversTheMenuBar) {
  headless::ClearTextLog();
  ui::DrawTitleBar("SELECT A COLOR SET FROM THE LIST");
  EXPECT_EQ(ui::workArea.bottom, 23);
  ASSERT_EQ(headless::TextLog().size(), 1u);
  EXPECT_EQ(headless::TextLog()[0].x, 319);
  EXPECT_EQ(headless::TextLog()[0].y, 11);
  EXPECT_EQ(headless::TextLog()[0].color, ui::colors.textColor);
  graph::SetViewPort(0, 0, 639, 479, graph::ClipOff);
  EXPECT_EQ(graph::GetPixel(0, 10), graph::LightBlue);
  EXPECT_EQ(graph::GetPixel(40, 10), ui::colors.menuColor);
}

}  // namespace

// Every caption of every button lies inside its face, raised and pressed, in
// VGA and EGA: the caption's drawn box with a pixel round it holds only the
// face and label colours, never a bevel or an outline.
class CaptionTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { headless::Reset(); }
};

// Every button of the layout with the name of its group.
std::vector<std::pair<std::string, ui::Button>> AllButtons() {
  std::vector<std::pair<std::string, ui::Button>> all;
  auto add = [&](const std::string& group, const auto& buttons) {
    for (std::size_t i = 1; i < buttons.size(); ++i) all.push_back({group + " " + std::to_string(i), buttons[i]});
  };
  const ui::Controls& c = ui::controls;
  add("menu", c.menu);
  add("number", c.number);
  add("method", c.method);
  add("kind", c.kind);
  add("style", c.style);
  add("layout", c.layout);
  add("tag menu", c.tagMenu);
  add("colour menu", c.colorMenu);
  add("port menu", c.portMenu);
  add("criteria", c.criteria);
  all.push_back({"back", c.back});
  all.push_back({"forward", c.forward});
  ui::Button util = c.utilMenu[1];
  util.label = "5: EXIT PROGRAM";  // the utilities menu gets its labels when it opens
  all.push_back({"util menu", util});
  return all;
}

TEST_P(CaptionTest, LiesInsideItsFace) {
  uitest::StartGraphics(GetParam());
  for (auto [name, button] : AllButtons()) {
    if (button.label.empty()) continue;
    for (uint8_t selected : {0, 1}) {
      SCOPED_TRACE(name + (selected == 1 ? " pressed" : " raised"));
      button.selected = selected;
      graph::ClearDevice();
      headless::ClearTextLog();
      ui::DrawButton(button);
      ASSERT_FALSE(headless::TextLog().empty());
      const graph::TextBox box = graph::TextBoxOf(headless::TextLog().back());
      const int face = selected == 1 ? ui::colors.textColor : ui::colors.menuColor;
      const int label = selected == 1 ? ui::colors.menuColor : ui::colors.textColor;
      int stray = 0;
      for (int y = box.top - 1; y <= box.bottom + 1; ++y) {
        for (int x = box.left - 1; x <= box.right + 1; ++x) {
          const int p = graph::FramebufferPixels()[y * graph::ScreenWidth + x];
          if (p != face && p != label && ++stray <= 3) ADD_FAILURE() << "colour " << p << " at (" << x << ", " << y << ")";
        }
      }
      EXPECT_EQ(stray, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, CaptionTest, ::testing::Values(graph::VGA, graph::EGA),
                         [](const auto& info) { return std::string(info.param == graph::VGA ? "vga" : "ega"); });
