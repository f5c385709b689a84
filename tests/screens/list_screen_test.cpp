// The LIST screen driven through the harness with 80 stocks and the composite:
// paging, sort order, the cursor with its wrap and refusals, and clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr int kColW = 307;     // column width on EGA and VGA
constexpr int kVgaRowH = 11;   // round(479 / 42)
constexpr int kVgaTop = 23;    // first row of the work area on VGA

class ListScreenTest : public support::FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(80)));
  }

  static int Run(const std::string& script) { return fixture::RunScriptText(script).exitCode; }

  // Times the LIST page was drawn (its left title).
  static int PagesDrawn() {
    int pages = 0;
    for (const std::string& text : headless::TextsDrawn()) pages += text == "ALL STOCKS TAGGED";
    return pages;
  }

  // Entries of the last page drawn, in slot order.
  static std::vector<std::string> LastPage() {
    std::vector<std::string> entries;
    for (const graph::TextRecord& t : headless::TextLog()) {
      if (t.text == "ALL STOCKS TAGGED") entries.clear();
      if (t.horiz == graph::LeftText && t.vert == graph::BottomText) entries.push_back(t.text);
    }
    return entries;
  }

  // Horizontal cursor lines j (at work-area row j * rowH + 1) shown in column
  // `col` of the screen as it is now. A cursor on row r shows lines r - 1 and r.
  static std::vector<int> MarkedLines(int col, int rowH = kVgaRowH, int top = kVgaTop) {
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
    std::vector<int> lines;
    for (int j = 0; j <= 40; ++j) {
      // Shifted by 10 from the background (0), or on line 0 from the light-blue border (9).
      const int c = graph::GetPixel((col - 1) * kColW + 280, top + j * rowH + 1);
      if (c == 10 || c == (9 + 10) % 16) lines.push_back(j);
    }
    return lines;
  }

  // The entry under the cursor, found from the marked lines.
  static std::string EntryAtCursor() {
    const std::vector<std::string> page = LastPage();
    for (int col = 1; col <= 2; ++col) {
      const std::vector<int> lines = MarkedLines(col);
      if (lines.size() == 2) {
        const std::size_t slot = static_cast<std::size_t>((col - 1) * 40 + lines[1] - 1);
        return slot < page.size() ? page[slot] : "(empty slot)";
      }
    }
    return "(no cursor)";
  }

  static bool LogHas(const std::string& text) {
    for (const std::string& t : headless::TextsDrawn()) {
      if (t == text) return true;
    }
    return false;
  }

  support::ScratchDirectory dir_;
};

TEST_F(ListScreenTest, FirstPageShowsEightyEntriesInNameOrder) {
  EXPECT_EQ(Run(""), 0);
  const std::vector<std::string> page = LastPage();
  ASSERT_EQ(page.size(), 80u);
  EXPECT_EQ(page[0].substr(0, 10), "STOCK 001 ");
  EXPECT_EQ(page[79].substr(0, 10), "STOCK 080 ");
  EXPECT_TRUE(LogHas("F"));   // the forward button
  EXPECT_FALSE(LogHas("B"));  // no back button on the first page
  // Stock 1 ("STOCK 080") was selected at start-up and sorts last: column 2, row 40.
  EXPECT_EQ(MarkedLines(1), std::vector<int>{});
  EXPECT_EQ(MarkedLines(2), (std::vector<int>{39, 40}));
  // Slot 1 and slot 41: (X div 13, rowH + 2) and one column to the right.
  const std::vector<std::string> one = fixture::LogLinesOf(page[0]);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].substr(0, 22), "49 36 14 default horiz");
  EXPECT_EQ(fixture::LogLinesOf(page[40])[0].substr(0, 7), "356 36 ");
}

TEST_F(ListScreenTest, PagingForwardAndBack) {
  EXPECT_EQ(Run("key PGDN\n"), 0);
  EXPECT_EQ(LastPage(), (std::vector<std::string>{"ALL INDUSTRIES IND    "}));
  EXPECT_EQ(MarkedLines(1), (std::vector<int>{0, 1}));  // the cursor on the composite
  EXPECT_TRUE(LogHas("B"));

  EXPECT_EQ(Run("key PGDN\nkey PGDN\n"), 0);
  EXPECT_EQ(PagesDrawn(), 2);  // PgDn on the last page does nothing

  EXPECT_EQ(Run("key PGDN\nkey PGUP\n"), 0);
  EXPECT_EQ(PagesDrawn(), 3);
  EXPECT_EQ(LastPage().size(), 80u);

  EXPECT_EQ(Run("key PGUP\n"), 0);
  EXPECT_EQ(PagesDrawn(), 1);  // PgUp on the first page does nothing
}

TEST_F(ListScreenTest, PageButtonsAreClickable) {
  // VGA: B is 614..639 x 26..93, F 614..639 x 93..159.
  EXPECT_EQ(Run("click 620 120\n"), 0);  // the F button
  EXPECT_EQ(LastPage().size(), 1u);
  EXPECT_EQ(Run("click 620 120\nclick 620 60\n"), 0);  // then the B button
  EXPECT_EQ(PagesDrawn(), 3);
  EXPECT_EQ(LastPage().size(), 80u);
  EXPECT_EQ(Run("click 620 60\n"), 0);  // B where it is not drawn: PgUp refused
  EXPECT_EQ(PagesDrawn(), 1);
}

TEST_F(ListScreenTest, ArrowsWrapWithinThePage) {
  struct Case {
    const char* keys;
    std::vector<int> col1, col2;
  };
  const Case cases[] = {
      {"key DOWN\n", {}, {0, 1}},                        // row 40 + 1 wraps to row 1
      {"key RIGHT\n", {39, 40}, {}},                     // column 3 wraps to 1
      {"key LEFT\n", {39, 40}, {}},                      // column 2 - 1
      {"key UP\n", {}, {38, 39}},
      {"key DOWN\nkey RIGHT\nkey UP\n", {39, 40}, {}},   // row 0 wraps to 40
      {"key RIGHT\nkey LEFT\n", {}, {39, 40}},           // column 0 wraps to 2
  };
  for (const Case& c : cases) {
    Run(c.keys);
    EXPECT_EQ(MarkedLines(1), c.col1) << c.keys;
    EXPECT_EQ(MarkedLines(2), c.col2) << c.keys;
  }
}

TEST_F(ListScreenTest, MovesOffTheListAreRefusedOnTheLastPage) {
  for (const char* key : {"DOWN", "UP", "LEFT", "RIGHT"}) {
    Run(std::string("key PGDN\nkey ") + key + "\n");
    EXPECT_EQ(MarkedLines(1), (std::vector<int>{0, 1})) << key;
    EXPECT_EQ(MarkedLines(2), std::vector<int>{}) << key;
  }
}

TEST_F(ListScreenTest, PagingKeepsTheRowTheArrowsMovedTo) {
  // 120 stocks and the composite: "STOCK 120" (stock 1) starts on page 2,
  // column 1, row 40.
  dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(120)));
  struct Case {
    const char* keys;
    std::vector<int> col1;  // cursor lines in column 1 of the page shown last
    const char* entry;      // the entry under the cursor
  };
  const Case cases[] = {
      {"key up\nkey pgup\n", {38, 39}, "STOCK 039"},              // row 39 of page 2 to row 39 of page 1
      {"key pgup\nkey down\nkey pgdn\n", {0, 1}, "STOCK 081"},  // row 40 wraps to row 1, then page 2
  };
  for (const Case& c : cases) {
    Run(c.keys);
    EXPECT_EQ(MarkedLines(1), c.col1) << c.keys;
    EXPECT_EQ(EntryAtCursor().substr(0, 9), c.entry) << c.keys;
  }
}

TEST_F(ListScreenTest, F1SwitchesTheOrderAndTheCursorFollowsTheStock) {
  Run("key F1\n");
  EXPECT_EQ(PagesDrawn(), 2);
  const std::vector<std::string> bySymbol = LastPage();
  ASSERT_EQ(bySymbol.size(), 80u);
  EXPECT_LE(bySymbol[0], bySymbol[1]);  // symbols first, ascending
  EXPECT_EQ(bySymbol[0].substr(2, 7), " STOCK ");
  EXPECT_NE(EntryAtCursor().find("STOCK 080"), std::string::npos);

  Run("key F1\nkey F1\n");
  EXPECT_EQ(LastPage()[0].substr(0, 10), "STOCK 001 ");
  EXPECT_NE(EntryAtCursor().find("STOCK 080"), std::string::npos);
}

TEST_F(ListScreenTest, ClickMovesTheCursorAndPicksTheStock) {
  // y 70 is row 70 div 11 - 1 = 5; x 100 is column 1.
  Run("click 100 70\n");
  EXPECT_EQ(MarkedLines(1), (std::vector<int>{4, 5}));
  EXPECT_EQ(MarkedLines(2), std::vector<int>{});
  // The click picked the stock: F1 redraws the list by symbol with the cursor on it.
  Run("click 100 70\nkey F1\n");
  EXPECT_EQ(PagesDrawn(), 2);
  EXPECT_NE(EntryAtCursor().find("STOCK 005"), std::string::npos);
  // x 400 is column 2.
  Run("click 400 70\n");
  EXPECT_EQ(MarkedLines(2), (std::vector<int>{4, 5}));
}

TEST_F(ListScreenTest, ClickOnAnEmptySlotLeavesTheCursor) {
  Run("key PGDN\nclick 100 150\n");
  EXPECT_EQ(MarkedLines(1), (std::vector<int>{0, 1}));
  Run("key PGDN\nclick 400 40\n");
  EXPECT_EQ(MarkedLines(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(MarkedLines(2), std::vector<int>{});
}

TEST_F(ListScreenTest, MenuBarClickIsTheKey) {
  // A click on LIST F1 is F1: the list comes back by symbol, LIST pressed again.
  Run("click 30 10\n");
  EXPECT_EQ(PagesDrawn(), 2);
  EXPECT_EQ(LastPage()[0].substr(2, 7), " STOCK ");
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
  EXPECT_EQ(graph::GetPixel(7, 6), 14);    // LIST's face: pressed (text colour)
  EXPECT_EQ(graph::GetPixel(78, 6), 5);    // PLOT's face: raised (menu colour)
}

TEST_F(ListScreenTest, AHeldPressActsOnce) {
  // Pressed on LIST F1: the screen waits for the release before it leaves,
  // and however long the press is held, the order switches once.
  EXPECT_EQ(Run("press 30 10\n"), 0);
  EXPECT_EQ(PagesDrawn(), 1);
  EXPECT_EQ(Run("press 30 10\nmove 31 10\nmove 32 11\nrelease\n"), 0);
  EXPECT_EQ(PagesDrawn(), 2);
  EXPECT_EQ(LastPage()[0].substr(2, 7), " STOCK ");
  EXPECT_EQ(Run("press 100 70\n"), 0);  // on an entry: the cursor moves, nothing more
  EXPECT_EQ(PagesDrawn(), 1);
  EXPECT_EQ(MarkedLines(1), (std::vector<int>{4, 5}));
}

TEST_F(ListScreenTest, EgaRows) {
  Run("mode ega\n");
  const std::vector<std::string> page = LastPage();
  ASSERT_EQ(page.size(), 80u);
  // rowH = round(349 / 42) = 8; the work area starts at row 17.
  EXPECT_EQ(fixture::LogLinesOf(page[0])[0].substr(0, 6), "49 27 ");
  EXPECT_EQ(fixture::LogLinesOf("ALL STOCKS TAGGED")[0].substr(0, 7), "159 345");
  EXPECT_EQ(MarkedLines(2, 8, 17), (std::vector<int>{39, 40}));
}

}  // namespace
