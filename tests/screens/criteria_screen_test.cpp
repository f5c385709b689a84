// The CRIT screen driven through the harness: limits set with the mouse and
// the keyboard and held within the scales, the markers drawn and removed
// exactly, SAVE, REST (with a missing, short, long or off-scale file), ZERO,
// DFLT and the working copies set on leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "data/criteria_file.h"
#include "tests/screens/page_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "ui/controls.h"

namespace {

using pagefix::Keys;

// VGA scales: width 639 div 31, height round(479 / 2.5); upper row from y 48,
// lower row from y 266; criterion c's left edge 40 + 100 (c - 1) in its row.
constexpr int kW = 20;
constexpr int kH = 192;
int ScaleX(int c) { return 40 + 100 * ((c - 1) % 6); }
int ScaleY(int c) { return c <= 6 ? 48 : 266; }
// Screen row of value v's marker on scale c.
int ValueY(int c, int v) { return ScaleY(c) + (v - vocab::criterionScaleStart[c]) * kH / 100; }
// The first screen row that a click turns into value v.
int ClickY(int c, int v) { return ScaleY(c) + ((v - vocab::criterionScaleStart[c]) * kH + 99) / 100; }

std::string Click(int x, int y, const char* button = "left") {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " " + button + "\n";
}

// The scale starts the scripts are written with are the fresh vocabulary's.
class CriteriaScreenTest : public support::FreshProgram {
 protected:
  int Run(const std::string& script) { return pagefix::Run(dir_, pagefix::Stocks(3, pagefix::kBuyBoth), script); }
  std::string Snap(const std::string& name) const { return "snap " + dir_.path() + "/" + name + "\n"; }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }

  support::ScratchDirectory dir_;
};

struct Limits {
  std::array<int16_t, 13> max, min;
};

// The default table, leaving the current one alone.
Limits DefaultLimits() {
  const Limits current = {vocab::criterionMax, vocab::criterionMin};
  vocab::SetDefaultCriteria();
  const Limits defaults = {vocab::criterionMax, vocab::criterionMin};
  vocab::criterionMax = current.max;
  vocab::criterionMin = current.min;
  return defaults;
}

Limits CurrentLimits() { return {vocab::criterionMax, vocab::criterionMin}; }

bool operator==(const Limits& a, const Limits& b) { return a.max == b.max && a.min == b.min; }

TEST_F(CriteriaScreenTest, SaveThenDefaultThenRestoreBringsBackEveryLimit) {
  Limits expected = DefaultLimits();
  const std::string edits = "key f4\n" + Click(ScaleX(1) + 5, ClickY(1, -25)) +      // upper limit of 1
                            Click(ScaleX(3) + 5, ClickY(3, 60), "right") +           // lower limit of 3
                            "type b2l\n" + Keys("down", 3) + "key enter\n" +         // upper limit of 8
                            "type b5\n" + Keys("up", 5) + "key enter\n";             // FIXED ROR
  expected.max[1] = -25;
  expected.min[3] = 60;
  expected.max[8] = 43;
  expected.max[11] = 20;
  Run(edits + "type s\n");
  EXPECT_TRUE(CurrentLimits() == expected);
  support::StartFresh();
  Run(edits + "type s\ntype d\n");
  EXPECT_TRUE(CurrentLimits() == DefaultLimits());
  support::StartFresh();
  Run(edits + "type s\ntype d\ntype r\n");
  EXPECT_TRUE(CurrentLimits() == expected);
  EXPECT_EQ(ui::controls.criteria[2].selected, 1);
  EXPECT_EQ(ui::controls.criteria[4].selected, 0);
  const auto file = dir_.path() + "/VELTRAND.CRI";
  EXPECT_EQ(std::filesystem::file_size(file), 48u);
}

TEST_F(CriteriaScreenTest, RestoredMarkersMoveOnTheScale) {
  criteriafile::CriteriaLimits saved;
  saved.max = DefaultLimits().max;
  saved.min = DefaultLimits().min;
  saved.max[1] = 10;
  saved.min[1] = -20;
  dir_.Write("VELTRAND.CRI", criteriafile::CriteriaBytes(saved));
  Run("key f4\ntype r\n");
  const int x = ScaleX(1) + 3;  // on the marker lines, away from the ticks
  EXPECT_EQ(pagefix::PixelAt(x, ValueY(1, 10)), 5 + 6);   // menu colour shifted by 6
  EXPECT_EQ(pagefix::PixelAt(x, ValueY(1, -20)), 5 + 6);
  EXPECT_EQ(pagefix::PixelAt(x, ValueY(1, 50)), 12);      // the old markers are gone
  EXPECT_EQ(pagefix::PixelAt(x, ValueY(1, -50)), 12);     // back to the outline
  EXPECT_EQ(pagefix::PixelAt(ScaleX(1) + kW / 2, ValueY(1, 10) - 4), 5 + 6);  // the upper limit's tick
  EXPECT_EQ(pagefix::PixelAt(ScaleX(1) + kW / 2, ValueY(1, -20) + 4), 5 + 6); // the lower limit's tick
}

TEST_F(CriteriaScreenTest, RestoreWithoutAFileSaysSoAndChangesNothing) {
  Run("key f4\n" + Snap("before.png") + "type r\n" + Snap("box.png") + "type x\n" + Snap("after.png"));
  EXPECT_EQ(pagefix::TimesDrawn("UNABLE TO FIND VELTRAND.CRI IN CURRENT DIRECTRY."), 1);
  EXPECT_EQ(pagefix::TimesDrawn("YOU MUST FIRST SAVE A SETTING."), 1);
  EXPECT_TRUE(CurrentLimits() == DefaultLimits());
  EXPECT_FALSE(pagefix::SameFile(Path("before.png"), Path("box.png")));
  // The REST button shows pressed; everything else is as it was.
  EXPECT_EQ(ui::controls.criteria[2].selected, 1);
  EXPECT_TRUE(pagefix::SameLeftOf(Path("before.png"), Path("after.png"), ui::controls.criteria[1].x1));
}

TEST_F(CriteriaScreenTest, DamagedFilesAreReportedAndLeaveTheTableAlone) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string line1;
  };
  criteriafile::CriteriaLimits offScale;
  offScale.max = DefaultLimits().max;
  offScale.min = DefaultLimits().min;
  offScale.max[5] = 51;
  std::vector<uint8_t> good = criteriafile::CriteriaBytes(offScale);
  good[2 * 4] = 20;  // criterion 5 back on its scale
  std::vector<uint8_t> shortFile = good, longFile = good;
  shortFile.resize(47);
  longFile.push_back(0);
  std::vector<uint8_t> minOff = good;
  minOff[24 + 2 * 2] = 0xFF;  // criterion 3's lower limit -1
  minOff[24 + 2 * 2 + 1] = 0xFF;
  // clang-format off
  const std::vector<Case> cases = {
    {"short",     shortFile,                          "VELTRAND.CRI IS SHORTER THAN 48 BYTES."},
    {"empty",     {},                                 "VELTRAND.CRI IS SHORTER THAN 48 BYTES."},
    {"long",      longFile,                           "VELTRAND.CRI IS LONGER THAN 48 BYTES."},
    {"max off",   criteriafile::CriteriaBytes(offScale),   "VELTRAND.CRI: LAST YEAR CHANGE OUT OF SCALE."},
    {"min off",   minOff,                             "VELTRAND.CRI: PE RATIO OUT OF SCALE."},
  };
  // clang-format on
  for (const Case& c : cases) {
    support::StartFresh();
    dir_.Write("VELTRAND.CRI", c.bytes);
    Run("key f4\n" + Snap("before.png") + "type r\ntype x\n" + Snap("after.png"));
    EXPECT_EQ(pagefix::TimesDrawn(c.line1), 1) << c.what;
    EXPECT_EQ(pagefix::TimesDrawn("THE CRITERIA WERE NOT CHANGED."), 1) << c.what;
    EXPECT_TRUE(CurrentLimits() == DefaultLimits()) << c.what;
    EXPECT_TRUE(pagefix::SameLeftOf(Path("before.png"), Path("after.png"), ui::controls.criteria[1].x1)) << c.what;
  }
}

TEST_F(CriteriaScreenTest, ZeroKeepsTheThreeSingleValues) {
  Run("key f4\ntype z\n");
  const Limits d = DefaultLimits();
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    const bool single = c == 7 || c == 10 || c == 11;
    EXPECT_EQ(vocab::criterionMax[c], single ? d.max[c] : 0) << c;
    EXPECT_EQ(vocab::criterionMin[c], single ? d.min[c] : 0) << c;
  }
  EXPECT_EQ(ui::controls.criteria[3].selected, 1);
}

TEST_F(CriteriaScreenTest, KeyboardEditingStaysOnTheScale) {
  struct Case {
    const char* what;
    std::string keys;
    int criterion;
    bool lower;
    int16_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"upper limit at the bottom end",  "type t1l\n" + Keys("down", 3),  1,  false, 50},
    {"lower limit at the top end",     "type t1g\n" + Keys("up", 3),    1,  true,  -50},
    {"single value up to its top",     "type b1\n" + Keys("up", 45),    7,  false, 0},
    {"single value down to its end",   "type b5\n" + Keys("down", 80),  11, false, 100},
    {"lower limit moved up",           "type t3g\n" + Keys("up", 2),    3,  true,  3},
    {"upper limit above the lower",    "type t6L\n" + Keys("up", 35),   6,  false, -5},
    {"other keys wait for a digit",    "type TxQ9\ntype 2l\n" + Keys("up", 1) + Keys("left", 1), 2, false, 49},
  };
  // clang-format on
  for (const Case& c : cases) {
    support::StartFresh();
    Run("key f4\n" + c.keys + "key enter\n");
    EXPECT_EQ((c.lower ? vocab::criterionMin : vocab::criterionMax)[c.criterion], c.expected) << c.what;
  }
}

TEST_F(CriteriaScreenTest, MouseLimitsAtTheEndsOfAScale) {
  struct Case {
    int criterion;
    bool top;     // the top row of the scale, else its bottom row
    bool right;   // right button: the lower limit
    int16_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {1, true,  false, -50},
    {1, false, false, 50},
    {1, true,  true,  -50},
    {9, true,  false, 0},
    {9, false, false, 100},
    {9, false, true,  100},  // lower limit below the upper: an exclusion band
  };
  // clang-format on
  for (const Case& c : cases) {
    support::StartFresh();
    const int y = ScaleY(c.criterion) + (c.top ? 0 : kH);
    Run("key f4\n" + Click(ScaleX(c.criterion) + kW, y, c.right ? "right" : "left"));
    EXPECT_EQ((c.right ? vocab::criterionMin : vocab::criterionMax)[c.criterion], c.expected)
        << c.criterion << (c.top ? " top" : " bottom");
  }
  support::StartFresh();
  Run("key f4\n" + Click(ScaleX(4) + kW + 1, ValueY(4, 0)) + Click(ScaleX(4) + 5, ValueY(4, 0) - 1, "right"));
  EXPECT_EQ(vocab::criterionMax[4], 40);  // just right of the scale: nothing
  EXPECT_EQ(vocab::criterionMin[4], -1);
}

TEST_F(CriteriaScreenTest, MovingAMarkerBackRestoresTheScaleExactly) {
  Run("key f4\n" + Snap("before.png") + "type t4g\n" + Keys("down", 7) + Keys("up", 7) + "key enter\n" +
      Click(ScaleX(8) + 5, ClickY(8, 70)) + Click(ScaleX(8) + 5, ClickY(8, 40)) + Snap("after.png"));
  EXPECT_EQ(vocab::criterionMin[4], -40);
  EXPECT_TRUE(pagefix::SameLeftOf(Path("before.png"), Path("after.png"), 640));
}

TEST_F(CriteriaScreenTest, LeavingSetsTheStrategyPercentagesShownByPage) {
  Run("key f4\ntype b1\n" + Keys("up", 10) + "key enter\ntype b5\n" + Keys("down", 5) + "key enter\nkey f5\n");
  EXPECT_EQ(vocab::fixedBracketPercent, 30);
  EXPECT_EQ(vocab::fixedReturnPercent, 30);
  EXPECT_EQ(pagefix::TimesDrawn("                         30 %                     30 %"), 1);
}

TEST_F(CriteriaScreenTest, SaveThatCannotWriteSaysSo) {
  std::filesystem::create_directory(dir_.path() + "/VELTRAND.CRI");
  Run("key f4\ntype s\n");
  EXPECT_EQ(pagefix::TimesDrawn("UNABLE TO SAVE VELTRAND.CRI."), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/VELTRAND.CRI"));
}

}  // namespace
