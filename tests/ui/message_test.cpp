// Message boxes: what they show, which input closes them, and that the screen
// under them comes back exactly.
#include "ui/message.h"

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/machine/input.h"
#include "tests/ui/ui_fixture.h"
#include "ui/input.h"

namespace {

class MessageTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    graph::SetViewPort(0, 0, 639, 479, graph::ClipOn);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; x += 2) graph::PutPixel(x, y, (x + y) % 16);
    }
  }
};

TEST_F(MessageTest, ShowMessageRestoresTheScreenAndReadsOneCharacter) {
  const std::vector<uint8_t> before = uitest::ScreenPixels();
  headless::ClearTextLog();
  headless::QueueChar('x');
  ui::ShowMessage("FIRST LINE", "SECOND");
  EXPECT_EQ(ui::messageKey, 'x');
  EXPECT_EQ(uitest::ScreenPixels(), before);
  const auto texts = headless::TextLog();
  ASSERT_EQ(texts.size(), 3u);
  // The box is 117..521 x 239..335 on VGA: w = 404, h = 96.
  EXPECT_EQ(texts[0].text, "FIRST LINE");
  EXPECT_EQ(texts[0].x, 117 + 202);
  EXPECT_EQ(texts[0].y, 239 + 24);
  EXPECT_EQ(texts[1].y, 239 + 48);
  EXPECT_EQ(texts[2].text, "PRESS ANY KEY !");
  EXPECT_EQ(texts[2].y, 239 + 72);
  EXPECT_EQ(texts[2].color, graph::Blue);
}

TEST_F(MessageTest, ExtendedKeyLeavesItsScanCodeForTheNextReader) {
  headless::QueueExtendedKey(0x3B);
  ui::ShowMessage("A", "B");
  EXPECT_EQ(ui::messageKey, 0);
  ASSERT_TRUE(ui::KeyWaiting());
  EXPECT_EQ(ui::ReadChar(), 0x3B);
}

TEST_F(MessageTest, WaitAnyShowsItsRimAndRestoresTheScreen) {
  const std::vector<uint8_t> before = uitest::ScreenPixels();
  headless::ClearTextLog();
  // A key that is waiting already closes the box once it is drawn; look at it
  // through the pixels drawn before the wait by snapshotting in the wait hook.
  int rim = -1, panel = -1;
  ui::waitHook = [&] {
    graph::SetViewPort(0, 0, 639, 479, graph::ClipOff);
    rim = graph::GetPixel(117 + 3, 239 + 50);
    panel = graph::GetPixel(117 + 30, 239 + 10);
  };
  headless::QueueChar('q');
  ui::ShowMessageWaitAny("THIS SCREEN DOES NOT PRINT.", "");
  ui::waitHook = nullptr;
  EXPECT_EQ(rim, graph::LightCyan);
  EXPECT_EQ(panel, graph::LightRed);
  EXPECT_EQ(ui::messageReply, 'q');
  EXPECT_EQ(uitest::ScreenPixels(), before);
  ASSERT_EQ(headless::TextLog().size(), 3u);
  EXPECT_EQ(headless::TextLog()[1].text, "");  // an empty second line stays blank
  EXPECT_EQ(headless::TextLog()[2].text, "PRESS ANY KEY OR BUTTON !");
}

TEST_F(MessageTest, WaitAnyReplies) {
  struct Case {
    const char* what;
    void (*queue)();
    uint8_t reply;
  };
  const Case cases[] = {
      {"left button", [] { headless::QueuePress(10, 10, input::LeftButton); }, 'C'},
      {"right button", [] { headless::QueuePress(10, 10, input::RightButton); }, 'A'},
      {"a key", [] { headless::QueueChar('7'); }, '7'},
  };
  for (const Case& c : cases) {
    input::HostReset();
    c.queue();
    ui::ShowMessageWaitAny("L1", "L2");
    EXPECT_EQ(ui::messageReply, c.reply) << c.what;
  }
}

TEST_F(MessageTest, WaitAnyIgnoresTheLeftPressThatOpenedIt) {
  input::HostButton(input::LeftButton, true);  // still held from the click that opened the box
  headless::QueueRelease(10, 10, input::LeftButton);
  headless::QueueChar('z');
  ui::ShowMessageWaitAny("L1", "L2");
  EXPECT_EQ(ui::messageReply, 'z');
}

}  // namespace

namespace {

TEST(GraphFatal, ReportsTheNameAndTheGraphicsErrorAndEndsWithOne) {
  headless::Reset();
  headless::SetDisplayFails(true);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");  // leaves a graphics error for GraphFatal to report
  const std::string expected = "SMALL: " + graph::GraphErrorMsg(driver) + "\n";
  ::testing::internal::CaptureStdout();
  int code = -1;
  try {
    ui::GraphFatal("SMALL");
  } catch (const ui::ProgramEnded& ended) {
    code = ended.exitCode;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
  EXPECT_EQ(code, 1);
  headless::Reset();
}

}  // namespace
