// The INDS screen driven through the harness: the toggling and title rules,
// the paging keys, F8, leaving with the rebuilt selection and composite, the
// refusal of a choice without stocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data/selection.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/industry_screen.h"
#include "tests/screens/stat_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "tests/support/program_fixture.h"
#include "ui/colors.h"
#include "ui/controls.h"

namespace {

// Industry boxes of the table used below.
constexpr int kAerospace = 1;   // no stock of the fixture
constexpr int kMedical = 15;    // EPSILON FLAT
constexpr int kMining = 16;
constexpr int kOil = 18;        // stocks 1 to 4
constexpr int kTelecom = 25;    // stocks 6 to 8
constexpr int kUtilities = 27;
constexpr int kAll = 28;

class IndustryScreenTest : public support::FreshProgram {};

// A click in the middle of box k, on the VGA screen.
std::string ClickBox(int k) {
  const screens::IndustryBox b = screens::IndustryBoxOf(k, 639, 479);
  return "click " + std::to_string((b.x1 + b.x2) / 2) + " " + std::to_string((b.y1 + b.y2) / 2) + "\n";
}

// Boxes drawn in the selected look now: the inside near the left end is textColor.
std::vector<int> BoxesShownSelected() {
  std::vector<int> shown;
  for (int k = 1; k <= 28; ++k) {
    const screens::IndustryBox b = screens::IndustryBoxOf(k, graph::GetMaxX(), graph::GetMaxY());
    if (statfix::PixelAt(b.x1 + 2, b.y1 + 2) == ui::colors.textColor) shown.push_back(k);
  }
  return shown;
}

std::vector<int> BoxesFlagged() {
  std::vector<int> flagged;
  for (int k = 1; k <= 28; ++k)
    if (selection::industrySelected[k] == 1) flagged.push_back(k);
  return flagged;
}

struct ToggleCase {
  const char* label;
  std::string script;  // after F6
  std::vector<int> selected;
  const char* title;
};

std::ostream& operator<<(std::ostream& out, const ToggleCase& c) { return out << c.label; }

class IndustryToggleTest : public support::FreshProgram, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(IndustryToggleTest, SelectsTheBoxesAndNamesTheChoice) {
  statfix::Run("key f6\n" + GetParam().script);
  EXPECT_EQ(BoxesFlagged(), GetParam().selected);
  EXPECT_EQ(BoxesShownSelected(), GetParam().selected);
  EXPECT_EQ(selection::industrySelectionTitle, GetParam().title);
}

std::vector<ToggleCase> ToggleCases() {
  // clang-format off
  return {
    {"OneIndustry",                 ClickBox(kOil),                                    {kOil},          "OIL/GAS"},
    {"ClickingTheOnlyOneAgain",     ClickBox(kOil) + ClickBox(kOil),                   {kAll},          "ALL INDUSTRIES"},
    {"TwoIndustries",               ClickBox(kOil) + ClickBox(kMedical),               {kMedical, kOil}, "MULTI INDUSTRIAL"},
    {"AllClearsTheOthers",          ClickBox(kOil) + ClickBox(kMedical) + ClickBox(kAll), {kAll},       "ALL INDUSTRIES"},
    {"OutsideEveryBoxChangesNothing", "click 5 300\n",                                 {kAll},          "ALL INDUSTRIES"},
    {"PgDnFrom27SelectsAllAlone",   ClickBox(kUtilities) + "key pgdn\n",               {kAll},          "ALL INDUSTRIES"},
    {"PgDnFrom28SelectsOneAlone",   ClickBox(kUtilities) + "key pgdn\nkey pgdn\n",     {1},             "AEROSPACE/DEFENSE"},
    {"PgDnMovesTheChoiceOn",        ClickBox(kMedical) + "key pgdn\n",                 {kMining},       "MINING/METALS"},
    {"PgUpFrom1SelectsAll",         ClickBox(1) + "key pgup\n",                        {kAll},          "ALL INDUSTRIES"},
    {"PgUpFrom28SelectsUtilities",  "key pgup\n",                                      {kUtilities},    "UTILITIES"},
    {"CtrlPgDnAddsTheNext",         ClickBox(kMedical) + "key ctrl-pgdn\n",            {kMedical, kMining}, "MULTI INDUSTRIAL"},
    {"CtrlPgUpAddsThePrevious",     ClickBox(kMining) + "key ctrl-pgup\n",             {kMedical, kMining}, "MULTI INDUSTRIAL"},
  };
  // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Choices, IndustryToggleTest, ::testing::ValuesIn(ToggleCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(IndustryScreenTest, DrawsEveryBoxWithItsName) {
  statfix::Run("key f6\n");
  for (int k = 1; k <= 28; ++k) {
    const screens::IndustryBox b = screens::IndustryBoxOf(k, graph::GetMaxX(), graph::GetMaxY());
    const std::string name(vocab::IndustryTable[k].industryName);
    const auto& log = headless::TextLog();
    const bool found = std::any_of(log.begin(), log.end(), [&](const graph::TextRecord& t) {
      return t.text == name && t.x == (b.x2 - b.x1) / 2 + b.x1 && t.y == (b.y2 - b.y1) / 2 + b.y1;
    });
    EXPECT_TRUE(found) << name;
    // The shadow two pixels down and right, light gray on the blue background.
    EXPECT_EQ(statfix::PixelAt(b.x2 + 2, b.y2 + 2), graph::LightGray) << name;
  }
  EXPECT_EQ(BoxesShownSelected(), std::vector<int>{kAll});
}

TEST_F(IndustryScreenTest, F8AnswersThatTheScreenDoesNotPrint) {
  statfix::Run("key f6\nkey f8\n");
  const std::vector<std::string> texts = headless::TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "THIS SCREEN DOES NOT PRINT."), texts.end());
}

TEST_F(IndustryScreenTest, TheClickThatClosesAMessageTogglesNothing) {
  // F8's message box closed by a click over the OIL/GAS box: that press only
  // closes the box; the next round waits for its release.
  statfix::Run("key f6\nkey f8\n" + ClickBox(kOil));
  EXPECT_EQ(BoxesFlagged(), std::vector<int>{kAll});
  EXPECT_EQ(BoxesShownSelected(), std::vector<int>{kAll});
}

// Stock numbers of the selection list now.
std::vector<int> Selection() {
  std::vector<int> list;
  for (int i = 1; i <= selection::selectedCount; ++i) list.push_back(selection::selectedStocks[i]);
  return list;
}

TEST_F(IndustryScreenTest, LeavingRestrictsTheSelectionAndAppendsTheComposite) {
  statfix::Run("key f6\n" + ClickBox(kOil) + "key f1\n");
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4, 9}));
  EXPECT_EQ(stock::stockStore.stockName[9].View(), "OIL/GAS");
  EXPECT_EQ(stock::stockStore.stockSymbol[9].View(), "IND");
  EXPECT_FALSE(ui::controls.menu[ui::kMenuInds].selected == 1);
}

TEST_F(IndustryScreenTest, AChoiceWithoutStocksIsRefusedAndThePreviousListStays) {
  // Any key closes the message box.
  statfix::Run("key f6\n" + ClickBox(kAerospace) + "key f3\nkey esc\n");
  const std::vector<std::string> texts = headless::TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "NO STOCKS WERE SELECTED. CHANGE THE"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "INDUSTRY TYPE AND TRY AGAIN."), texts.end());
  // Still on the screen, with the eight stocks it was entered with (the
  // composite comes back when the screen is left).
  EXPECT_EQ(ui::controls.menu[ui::kMenuInds].selected, 1);
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(IndustryScreenTest, AfterARefusalAnotherChoiceLeaves) {
  statfix::Run("key f6\n" + ClickBox(kAerospace) + "key f3\nkey esc\n" + ClickBox(kMedical) + "key f3\n");
  EXPECT_EQ(Selection(), (std::vector<int>{5, 9}));
  EXPECT_EQ(ui::controls.menu[ui::kMenuStat].selected, 1);
  EXPECT_EQ(statfix::ShownAt(13, 2).text, "EPSILON FLAT");
}

TEST_F(IndustryScreenTest, WithNoStocksAtAllTheScreenCanBeLeft) {
  // Nothing could ever be selected: refusing would hold the user here for good.
  stock::ClearStockStore();
  const std::vector<uint8_t> empty = stock::StockDataToBytes();
  support::ScratchDirectory dir;
  dir.Write("VELTRAND.DAT", empty);
  fixture::RunScriptText("key f6\nkey f1\n");
  const std::vector<std::string> texts = headless::TextsDrawn();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "NO STOCKS WERE SELECTED. CHANGE THE"), texts.end());
  EXPECT_EQ(ui::controls.menu[ui::kMenuInds].selected, 0);
  EXPECT_EQ(ui::controls.menu[ui::kMenuList].selected, 1);
}

struct CompositeCase {
  const char* label;
  int industry;
  const char* name;  // shown at the top of the STAT page
  const char* pe;    // (17 col, 8 row)
};

std::ostream& operator<<(std::ostream& out, const CompositeCase& c) { return out << c.label; }

class IndustryCompositeTest : public support::FreshProgram, public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(IndustryCompositeTest, AveragesThePeRatiosAboveOne) {
  // The composite is the last entry: PgUp from the first stock shows it.
  statfix::Run("key f6\n" + ClickBox(GetParam().industry) + "key f3\nkey pgup\n");
  EXPECT_EQ(statfix::ShownAt(13, 2).text, GetParam().name);
  EXPECT_EQ(statfix::ShownAt(1, 2).text, "SYMBOL = IND");
  EXPECT_EQ(statfix::ShownAt(17, 8).text, GetParam().pe);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Composites, IndustryCompositeTest, ::testing::Values(
  // P/E 1, 12 and 15: only 12 and 15 count, (12 + 15) / 2 = 13.5 rounds to 14.
  CompositeCase{"SomeAboveOne", kTelecom, "TELECOMMUNICATIONS", "14"},
  // The only P/E is 0: none counts and the composite's is 0.
  CompositeCase{"NoneAboveOne", kMedical, "MEDICAL/DRUGS", "0"}),
  [](const auto& info) { return std::string(info.param.label); });
// clang-format on

}  // namespace
