// Keyboard editing of the CRIT screen as a new user meets it, in VGA and EGA:
// Esc cancels at every step and leaves the screen as it was, a function key
// or a click on the menu bar cancels and goes where it would have gone, a
// press on the screen cancels and then acts, and while an edit waits the
// captions it is about are highlighted, the bottom row says what is expected
// and the pointer is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/vocabulary.h"
#include "platform/machine/input.h"
#include "tests/screens/page_fixture.h"
#include "tests/support/fresh_program.h"
#include "ui/controls.h"

namespace {

struct Limits {
  std::array<int16_t, 13> max, min;
  bool operator==(const Limits&) const = default;
};

Limits CurrentLimits() { return {vocab::criterionMax, vocab::criterionMin}; }

Limits DefaultLimits() {
  const Limits current = CurrentLimits();
  vocab::SetDefaultCriteria();
  const Limits defaults = CurrentLimits();
  vocab::criterionMax = current.max;
  vocab::criterionMin = current.min;
  return defaults;
}

struct Mode {
  const char* name;  // "vga" or "ega"
  int maxX, maxY;
};
constexpr Mode kModes[] = {{"vga", 639, 479}, {"ega", 639, 349}};

class CriteriaKeyboardTest : public support::FreshProgram, public ::testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    ui::ComputeLayout(GetParam().maxX, GetParam().maxY);  // scale positions for the scripts
    ui::LayOutControls(GetParam().maxX, GetParam().maxY);
  }
  int Run(const std::string& script) {
    return pagefix::Run(dir_, pagefix::Stocks(3, pagefix::kBuyBoth),
                        std::string("mode ") + GetParam().name + "\n" + script);
  }
  std::string Snap(const std::string& name) const { return "snap " + Path(name) + "\n"; }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }

  support::ScratchDirectory dir_;
};

std::string MenuClick(int key) {
  const ui::Button& b = ui::controls.menu[key];
  return "click " + std::to_string(b.x1 + 10) + " " + std::to_string(b.y1 + 8) + "\n";
}

// A point inside scale c, at value v of its scale.
std::string ScaleClick(int c, int v) {
  const ui::Box& s = ui::geometry.sliderColumns[c];
  const int h = s.bottom - s.top;
  const int y = s.top + ((v - vocab::criterionScaleStart[c]) * h + 99) / 100;
  return "click " + std::to_string(s.left + 5) + " " + std::to_string(y) + "\n";
}

// The colour of the margin left of scale c's caption: the highlight's face
// while an edit is about the scale, the background (colour 0) otherwise.
int CaptionMargin(int c) {
  const ui::Box& s = ui::geometry.sliderColumns[c];
  const int w = s.right - s.left;
  return pagefix::PixelAt(s.left - w - w / 5 - 5, (s.top + s.bottom) / 2);
}

struct EditCase {
  const char* name;
  const char* keys;  // script lines of the edit, before it is ended
};

// clang-format off
const EditCase kEdits[] = {
  {"row_upper",         "type t\n"},
  {"row_lower",         "type b\n"},
  {"ignored_keys",      "type tx9q\n"},
  {"band_limit",        "type t3\n"},
  {"band_moved_down",   "type t3l\nkey down\nkey down\n"},
  {"band_min_moved_up", "type b6g\nkey up\n"},
  {"single_moved",      "type b5\nkey up\nkey up\nkey up\n"},
};
// clang-format on

TEST_P(CriteriaKeyboardTest, EscCancelsEveryStepAndLeavesTheScreenAsItWas) {
  for (const EditCase& e : kEdits) {
    SCOPED_TRACE(e.name);
    Run("key f4\n" + Snap("before.png") + e.keys + "key esc\n" + Snap("after.png"));
    EXPECT_TRUE(CurrentLimits() == DefaultLimits());
    EXPECT_TRUE(pagefix::SameLeftOf(Path("before.png"), Path("after.png"), 640));
    // Back in the screen's own loop: a digit typed now edits nothing.
    support::StartFresh();
    Run(std::string("key f4\n") + e.keys + "key esc\ntype 3l\nkey down\nkey enter\n");
    EXPECT_TRUE(CurrentLimits() == DefaultLimits());
    support::StartFresh();
  }
}

struct LeaveCase {
  const char* name;
  const char* keys;  // the edit
  int menuKey;       // the screen it leaves for, by its function key or a click
  bool click;
};

// clang-format off
const LeaveCase kLeaves[] = {
  {"f1_after_row",        "type t\n",                 ui::kMenuList, false},
  {"f5_while_moving",     "type t3l\nkey down\n",     ui::kMenuPage, false},
  {"click_after_digit",   "type b2\n",                ui::kMenuTag,  true},
  {"click_while_moving",  "type b5\nkey up\n",        ui::kMenuStat, true},
};
// clang-format on

TEST_P(CriteriaKeyboardTest, AFunctionKeyOrAMenuClickCancelsAndGoesOn) {
  for (const LeaveCase& l : kLeaves) {
    SCOPED_TRACE(l.name);
    const std::string go = l.click ? MenuClick(l.menuKey) : "key f" + std::to_string(l.menuKey) + "\n";
    Run("key f4\n" + std::string(l.keys) + go);
    EXPECT_TRUE(CurrentLimits() == DefaultLimits());
    EXPECT_EQ(ui::controls.menu[l.menuKey].selected, 1);
    EXPECT_EQ(ui::controls.menu[ui::kMenuCrit].selected, 0);
    support::StartFresh();
  }
}

TEST_P(CriteriaKeyboardTest, F4CancelsAndStaysOnTheScreen) {
  Run("key f4\n" + Snap("before.png") + "type t3l\nkey down\nkey f4\n" + Snap("after.png"));
  EXPECT_TRUE(CurrentLimits() == DefaultLimits());
  EXPECT_EQ(ui::controls.menu[ui::kMenuCrit].selected, 1);
  EXPECT_TRUE(pagefix::SameLeftOf(Path("before.png"), Path("after.png"), 640));
}

TEST_P(CriteriaKeyboardTest, APressOnTheScreenCancelsTheEditAndActs) {
  Run("key f4\ntype t3l\nkey down\nkey down\n" + ScaleClick(1, -25));
  Limits expected = DefaultLimits();
  expected.max[1] = -25;
  EXPECT_TRUE(CurrentLimits() == expected);
  support::StartFresh();
  Run("key f4\ntype b\n" + ScaleClick(2, 30) + "key down\n");  // no edit left waiting
  expected = DefaultLimits();
  expected.max[2] = 30;
  EXPECT_TRUE(CurrentLimits() == expected);
}

TEST_P(CriteriaKeyboardTest, EnterKeepsTheMovedLimit) {
  Run("key f4\ntype t3g\nkey up\nkey enter\n" + Snap("kept.png") + "key esc\n" + Snap("after.png"));
  Limits expected = DefaultLimits();
  expected.min[3] = 4;
  EXPECT_TRUE(CurrentLimits() == expected);
  EXPECT_TRUE(pagefix::SameLeftOf(Path("kept.png"), Path("after.png"), 640));
}

struct PromptCase {
  const char* name;
  const char* keys;
  const char* prompt;           // the bottom row's text while the edit waits
  std::vector<int> highlighted;  // the scales whose captions are highlighted
};

TEST_P(CriteriaKeyboardTest, AWaitingEditSaysWhatItWaitsForWithThePointerShown) {
  const std::vector<PromptCase> cases = {
      {"upper_row", "type t\n", "UPPER ROW: TYPE THE SCALE NUMBER 1 TO 6.   ESC CANCELS.", {1, 2, 3, 4, 5, 6}},
      {"lower_row", "type b\n", "LOWER ROW: TYPE THE SCALE NUMBER 1 TO 6.   ESC CANCELS.", {7, 8, 9, 10, 11, 12}},
      {"band", "type t4\n", "L: UPPER LIMIT   G: LOWER LIMIT   ESC CANCELS.", {4}},
      {"moving", "type t4g\nkey up\n", "UP AND DOWN MOVE THE LIMIT, ENTER KEEPS IT, ESC CANCELS.", {4}},
      {"single", "type b4\n", "UP AND DOWN MOVE THE LIMIT, ENTER KEEPS IT, ESC CANCELS.", {10}},
  };
  for (const PromptCase& p : cases) {
    SCOPED_TRACE(p.name);
    Run("key f4\n" + std::string(p.keys));
    std::string last;  // the last prompt drawn
    for (const std::string& t : pagefix::TextsSinceLast("ALL INDUSTRIES")) {
      if (t.find("ESC CANCELS.") != std::string::npos) last = t;
    }
    EXPECT_EQ(last, p.prompt);
    EXPECT_TRUE(input::PointerVisible());
    for (int c = 1; c <= 12; ++c) {
      const bool lit = std::find(p.highlighted.begin(), p.highlighted.end(), c) != p.highlighted.end();
      EXPECT_EQ(CaptionMargin(c), lit ? 14 : 0) << "scale " << c;
    }
    support::StartFresh();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CriteriaKeyboardTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
