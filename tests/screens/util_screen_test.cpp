// The UTIL screen: its labels (the printer name cut after its first NUL), the
// about screen and its wait, the colour-set dialog redrawing itself in the set
// chosen (with its picture) and ignoring function keys, clicks that miss, and
// EXIT PROGRAM.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/print_fixture.h"
#include "screens/util_screen.h"
#include "tests/support/golden.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"

namespace {

using printtest::ProgramTest;

// Index of the last text drawn that equals `text`; -1 when none.
int LastIndexOf(const std::string& text) {
  const std::vector<std::string> texts = headless::TextsDrawn();
  // The size is cast to int so that the count down can pass 0 and end at -1. Going backwards finds
  // the latest drawing of a text that was drawn more than once, and the tests compare such indices
  // to tell what was drawn after what.
  for (int i = static_cast<int>(texts.size()) - 1; i >= 0; --i) {
    if (texts[static_cast<size_t>(i)] == text) return i;
  }
  return -1;
}

// Colour of the screen pixel (x, y), whatever the viewport.
int ScreenPixel(int x, int y) { return graph::FramebufferPixels()[y * graph::FramebufferWidth() + x]; }

TEST(UtilityPrinterName, IsCutAfterItsFirstNul) {
  // The length is given because a string built from the bare literal would stop at the first NUL.
  // Of the 8 bytes, 4 stay: the three letters and the NUL itself, which is kept, not dropped.
  EXPECT_EQ(screens::UtilityPrinterName(std::string("ABC\0DEF\0", 8)), std::string("ABC\0", 4));
  EXPECT_EQ(screens::UtilityPrinterName("Epson FX - 80"), "Epson FX - 80");
  // A NUL in front leaves a name of one byte, not an empty one.
  EXPECT_EQ(screens::UtilityPrinterName(std::string("\0X", 2)), std::string("\0", 1));
}

TEST_F(ProgramTest, TheLabelsShowTheSettings) {
  // The name is 16 bytes: 11 of "HP LaserJet", the NUL and 4 of "junk", which must not show up in
  // the label.
  std::vector<uint8_t> file = printtest::SettingsFile(std::string("HP LaserJet\0junk", 16), 4, "LPT3");
  WriteFile("VELTRAND.PRT", file);
  headless::QueueExtendedKey(ui::kKeyF9);
  ASSERT_EQ(Run(), -1);
  // 39 bytes are 27 of the label up to "FOR ", 11 of the name and the NUL, which the logged text
  // still carries.
  EXPECT_TRUE(LoggedText(std::string("1: SELECT PRINTER: SET FOR HP LaserJet\0", 39)));
  EXPECT_TRUE(LoggedText("2: SELECT PRINTER PORT: SET FOR LPT3"));
  EXPECT_TRUE(LoggedText("3: ABOUT VELTRAND"));
  EXPECT_TRUE(LoggedText("4: CHANGE COLORS"));
  EXPECT_TRUE(LoggedText("5: EXIT PROGRAM"));
  EXPECT_EQ(ui::controls.menu[ui::kMenuUtil].selected, 1);
}

struct ExitCase {
  const char* name;
  bool click;
};

class ExitProgram : public ProgramTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitProgram, EndsWithExitCodeZero) {
  headless::QueueExtendedKey(ui::kKeyF9);
  if (GetParam().click) {
    // The click is queued before Run, so the buttons are laid out here first to learn where EXIT
    // PROGRAM will be; the click goes to its middle.
    ui::LayOutControls(639, 479);
    const ui::Button& b = ui::controls.utilMenu[5];
    headless::QueueClick((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  } else {
    headless::QueueChar('5');
  }
  // The tests that do not choose EXIT PROGRAM get -1 from Run, so 0 shows that the choice itself
  // ended the program.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ui::exitRequested, 1);
  EXPECT_FALSE(graph::GraphActive());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitProgram, ::testing::Values(ExitCase{"typed", false}, ExitCase{"clicked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AClickBetweenTwoButtonsDoesNothing) {
  ui::LayOutControls(639, 479);
  const int gapY = ui::controls.utilMenu[4].y2 + 1;
  // The row under button 4 must lie above the first row of button 5, or the click would hit a
  // button and the test would prove nothing about gaps.
  ASSERT_LT(gapY, ui::controls.utilMenu[5].y1);
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueClick(320, gapY);
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(ui::exitRequested, 0);
  // Button 4 opens the dialog with this title, so its absence shows that the click was not taken
  // for the button above the gap, as exitRequested shows for the one below.
  EXPECT_EQ(LastIndexOf("SELECT A COLOR SET FROM THE LIST"), -1);
  // The click is the second event queued, so this compares the screens before and after it.
  EXPECT_EQ(ScreenBeforeEvent(2), printtest::ScreenPixels());
}

struct AboutCase {
  const char* name;
  bool key;  // closed by a key, else by a left click on EXIT PROGRAM's place
};

class AboutScreen : public ProgramTest, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutScreen, WaitsThenDrawsTheMenuAgain) {
  ui::LayOutControls(639, 479);
  // The click falls where the menu has EXIT PROGRAM: if the menu handled it too after the about
  // screen closed, the program would end and Run would give 0.
  const ui::Button& exitButton = ui::controls.utilMenu[5];
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('3');
  if (GetParam().key) {
    headless::QueueChar('x');
  } else {
    headless::QueueClick((exitButton.x1 + exitButton.x2) / 2, (exitButton.y1 + exitButton.y2) / 2);
  }
  ASSERT_EQ(Run(), -1) << "the button that closed the about screen chose nothing";
  const int prompt = LastIndexOf("PRESS ANY BUTTON OR KEY TO EXIT.");
  ASSERT_GE(prompt, 0);
  EXPECT_GE(LastIndexOf("FREE SOFTWARE UNDER THE MIT LICENCE"), 0) << "the licence of ORDER.TXT";
  // These labels were also drawn before the about screen, so finding them is not enough; their
  // last drawing has to come after the prompt.
  EXPECT_GT(LastIndexOf("LIST F1"), prompt);
  EXPECT_GT(LastIndexOf("5: EXIT PROGRAM"), prompt);
  EXPECT_EQ(printtest::ScreenPixels(), ScreenBeforeEvent(2)) << "the menu as it was before the about screen";
}

INSTANTIATE_TEST_SUITE_P(Closing, AboutScreen, ::testing::Values(AboutCase{"key", true}, AboutCase{"click", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ColourSetTwoRedrawsTheDialogAndThenTheMenu) {
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('4');
  // The first digit picks CHANGE COLORS on the menu, the second is read by the dialog and picks
  // the set.
  headless::QueueChar('2');
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(ui::colors.colorSetIndex, 2);
  EXPECT_EQ(ui::colors.backColor, graph::Blue);
  EXPECT_EQ(ui::colors.menuColor, graph::DarkGray);
  EXPECT_EQ(ui::colors.textColor, graph::White);
  EXPECT_EQ(ui::colors.outlineColor, graph::Brown);
  const ui::Button& set1 = ui::controls.colorMenu[1];
  // The sample is 10 pixels in from the left edge at half height. A raised button shows the set's
  // menuColor there, and the pressed one below its textColor.
  EXPECT_EQ(ScreenPixel(set1.x1 + 10, (set1.y1 + set1.y2) / 2), graph::DarkGray) << "raised face";
  const ui::Button& set2 = ui::controls.colorMenu[2];
  EXPECT_EQ(ScreenPixel(set2.x1 + 10, (set2.y1 + set2.y2) / 2), graph::White) << "pressed face";
  const std::vector<std::string> texts = headless::TextsDrawn();
  // Once when the dialog opens and once when it redraws itself in the new colours.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "SELECT A COLOR SET FROM THE LIST"), 2);
  std::string error;
  ASSERT_TRUE(headless::WritePng("colors_set2_vga.png", &error)) << error;
  EXPECT_EQ(golden::CompareWithGolden("colors_set2_vga.png", "colors_set2_vga.png"), "");
}

TEST_F(ProgramTest, TheMenuAfterColourSetTwoUsesItsColours) {
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('4');
  headless::QueueChar('2');
  // This digit is read by the dialog and leads back to the menu; taken as the menu's EXIT PROGRAM
  // it would make Run give 0 instead of -1.
  headless::QueueChar('5');
  ASSERT_EQ(Run(), -1);
  const ui::Button& first = ui::controls.utilMenu[1];
  EXPECT_EQ(ScreenPixel(first.x1 + 10, (first.y1 + first.y2) / 2), graph::DarkGray);
  const ui::Button& list = ui::controls.menu[ui::kMenuList];
  EXPECT_EQ(ScreenPixel(list.x1 + 10, (list.y1 + list.y2) / 2), graph::DarkGray);
  const std::vector<std::string> white = fixture::TextsInColor(graph::White);
  EXPECT_NE(std::find(white.begin(), white.end(), "5: EXIT PROGRAM"), white.end());
}

TEST_F(ProgramTest, FunctionKeysAreIgnoredInTheColourDialog) {
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('4');
  // F9 is among them although it is the key that opened the UTIL screen.
  for (uint8_t key : {ui::kKeyF1, ui::kKeyF3, ui::kKeyF8, ui::kKeyF9}) headless::QueueExtendedKey(key);
  headless::QueueClick(30, 10);  // where LIST F1 would be
  ASSERT_EQ(Run(), -1);
  const int title = LastIndexOf("SELECT A COLOR SET FROM THE LIST");
  ASSERT_GE(title, 0);
  // The title and the five texts after it are the last six drawn: with the title at index 20 there
  // must be 26 texts.
  EXPECT_EQ(static_cast<int>(headless::TextsDrawn().size()) - title, 1 + 5) << "nothing drawn after the dialog";
  EXPECT_EQ(ui::colors.colorSetIndex, 1);
}

}  // namespace
