// The PLOT screen driven as a user would: paging, the window, method, kind,
// style and layout changes by key and by click, the strict hit tests, the
// function keys, and the state left behind by DUAL changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/projection.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/plot_screen.h"
#include "tests/screens/plot_fixture.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/frame.h"

namespace {

using plottest::PlotTest;

// Builds the two-character form that QueueKeys reads as one extended key. Results can be joined
// with + to queue several keys in a row.
std::string Ext(uint8_t scanCode) { return std::string("\x01") + static_cast<char>(scanCode); }

// The last text drawn that satisfies `match`.
template <typename Match> const graph::TextRecord* LastText(Match match) {
  const graph::TextRecord* found = nullptr;
  for (const graph::TextRecord& t : headless::TextLog()) {
    // The search goes on after a match, so a later drawing replaces an earlier one. The result
    // points into the log and is null if nothing matched; use it before anything more is drawn.
    if (match(t)) found = &t;
  }
  return found;
}

// The symbol of the chart drawn last (default font, size 2, left-justified).
std::string LastSymbol() {
  const graph::TextRecord* t = LastText([](const graph::TextRecord& r) {
    return r.font == graph::DefaultFont && r.size == 2 && r.horiz == graph::LeftText;
  });
  // With no chart drawn the result is an empty string, so a comparison with a real symbol fails
  // instead of reading through null.
  return t == nullptr ? "" : t->text;
}

int CountTexts(const std::string& text) {
  int n = 0;
  // Each match adds 1, as true converts to 1. The log runs on across several RunPlot calls, so the
  // count covers everything since StartProgram cleared it.
  for (const graph::TextRecord& t : headless::TextLog()) n += t.text == text;
  return n;
}

// Colour of the last drawing of the button label `label` (a pressed button's
// label is in the menu colour, a raised one's in the text colour).
int LabelColor(const std::string& label) {
  // IsCaption keeps out equal text drawn elsewhere, such as a number in the chart that reads like
  // a window button. The result is -1 if the caption was never drawn.
  const graph::TextRecord* t =
      LastText([&](const graph::TextRecord& r) { return r.text == label && plottest::IsCaption(r); });
  return t == nullptr ? -1 : t->color;
}

// Queues the click without running anything. The button's corners are read now, so they must
// already be laid out, which is why callers start the program first.
void Click(const ui::Button& b) {
  int x = 0, y = 0;
  plottest::Centre(b, x, y);
  headless::QueueClick(x, y);
}

// ---- paging ----

enum class PageInput { kPgDn, kPgUp, kClickF, kClickB };

// `from` and `to` are positions in the selection. In the fixture they equal the stock's row, which
// lets the test look up the expected symbol with `to`.
struct PageCase {
  const char* name;
  int from;
  PageInput input;
  int to;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << c.name; }

class PagingTest : public PlotTest, public ::testing::WithParamInterface<PageCase> {};

// Paging goes round at both ends of the seven stocks: forward from 7 gives 1, and back from 1
// gives 7.
TEST_P(PagingTest, ShowsTheNextOrPreviousSelectedStock) {
  const PageCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(c.from);
  UseSettings(screens::kPlotHilo, screens::kStyleLine, screens::kLayoutSingle);
  switch (c.input) {
    case PageInput::kPgDn: QueueKeys(Ext(ui::kKeyPgDn)); break;
    case PageInput::kPgUp: QueueKeys(Ext(ui::kKeyPgUp)); break;
    case PageInput::kClickF: Click(ui::controls.forward); break;
    case PageInput::kClickB: Click(ui::controls.back); break;
  }
  // Paging does not leave the screen, so the run must end by using up its input.
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(selection::selectedPosition, c.to);
  // Checks the drawn chart as well as the position, so a page that changes the variable without
  // redrawing is caught.
  EXPECT_EQ(LastSymbol(), stock::stockStore.stockSymbol[c.to].View());
  EXPECT_EQ(LabelColor("F"), ui::colors.textColor) << "F is raised again";
  EXPECT_EQ(LabelColor("B"), ui::colors.textColor) << "B is raised again";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, PagingTest, ::testing::Values(
  PageCase{"pgdn_middle",   3, PageInput::kPgDn,   4},
  PageCase{"pgdn_last",     7, PageInput::kPgDn,   1},
  PageCase{"pgup_first",    1, PageInput::kPgUp,   7},
  PageCase{"click_f_last",  7, PageInput::kClickF, 1},
  PageCase{"click_b_first", 1, PageInput::kClickB, 7},
  PageCase{"click_b_middle", 5, PageInput::kClickB, 4}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlotTest, WithOneSelectedStockPagingRedrawsTheSameChart) {
  StartProgram(graph::VGA);
  // Must follow StartProgram, since start-up prepares a fresh program and its selection.
  selection::selectedCount = 1;
  ShowStock(1);
  RunPlot();
  const std::vector<uint8_t> before = plottest::ScreenPixels();
  // Puts the position back before the second run, so that both pictures begin from the same stock.
  ShowStock(1);
  QueueKeys(Ext(ui::kKeyPgDn) + Ext(ui::kKeyPgUp));
  RunPlot();
  EXPECT_EQ(selection::selectedPosition, 1);
  EXPECT_EQ(plottest::ScreenPixels(), before);
}

TEST_F(PlotTest, AnEmptySelectionGoesBackToTheList) {
  StartProgram(graph::VGA);
  selection::selectedCount = 0;
  // True with no input queued: the screen leaves by itself before it waits for a key.
  EXPECT_TRUE(RunPlot());
  EXPECT_EQ(ui::PendingCommand, ui::kKeyF1);
  // The PLOT button must be released on this way out too, or it would stay pressed beside the next
  // screen's.
  EXPECT_EQ(ui::controls.menu[ui::kMenuPlot].selected, 0);
}

TEST_F(PlotTest, APositionOutsideTheListShowsTheFirstStock) {
  StartProgram(graph::VGA);
  // Position 12 in a list of seven; the screen is expected to fall back to position 1 and store
  // it.
  ShowStock(plottest::kStockCount + 5);
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(selection::selectedPosition, 1);
  EXPECT_EQ(LastSymbol(), stock::stockStore.stockSymbol[1].View());
}

TEST_F(PlotTest, APageButtonStaysPressedWhileTheMouseButtonIsHeld) {
  StartProgram(graph::VGA);
  ShowStock(2);
  // This run draws the screen with F raised. The second run adds the press, and LabelColor then
  // reports the newest drawing of the label.
  RunPlot();
  int x = 0, y = 0;
  plottest::Centre(ui::controls.forward, x, y);
  headless::QueuePress(x, y);  // never released: the run ends while it is held
  RunPlot();
  EXPECT_EQ(LabelColor("F"), ui::colors.menuColor);
  EXPECT_EQ(selection::selectedPosition, 2) << "the page changes only after the release";
}

// ---- window ----

enum class WindowInput { kUp, kDown, kClick, kClickOnEdge };

// `clicked` is used as an index even in the key cases, so it must name a real button there as
// well; those cases give 1.
struct WindowCase {
  const char* name;
  int16_t from;
  WindowInput input;
  int clicked;  // number button clicked
  int16_t to;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.name; }

class WindowTest : public PlotTest, public ::testing::WithParamInterface<WindowCase> {};

// The window goes round between 1 and 16. Down raises the number and Up lowers it: Down from 16
// gives 1, and Up from 1 gives 16.
TEST_P(WindowTest, ChangesTheProjectionWindow) {
  const WindowCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  UseSettings(screens::kPlotHilo, screens::kStyleLine, screens::kLayoutSingle, 1, c.from);
  const ui::Button& b = ui::controls.number[c.clicked];
  switch (c.input) {
    case WindowInput::kUp: QueueKeys(Ext(ui::kKeyUp)); break;
    case WindowInput::kDown: QueueKeys(Ext(ui::kKeyDown)); break;
    case WindowInput::kClick: Click(b); break;
    // Lands exactly on the top edge of the button. Hits are strict, so an edge belongs to no
    // button, and the case for button 5 expects the window to stay 12.
    case WindowInput::kClickOnEdge: headless::QueueClick((b.x1 + b.x2) / 2, b.y1); break;
  }
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(engine::projectionWindow, c.to);
  EXPECT_EQ(LabelColor(std::to_string(c.to)), ui::colors.menuColor) << "new window pressed";
  // If the window did not change, the old button is also the pressed one, and asking for it to be
  // raised would contradict the check above.
  if (c.to != c.from) {
    EXPECT_EQ(LabelColor(std::to_string(c.from)), ui::colors.textColor) << "old window raised";
  }
  // Exactly one number button may be pressed, whichever way the window was chosen.
  for (int k = 1; k <= ui::kNumberCount; ++k) EXPECT_EQ(ui::controls.number[k].selected, k == c.to ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, WindowTest, ::testing::Values(
  WindowCase{"down_from_12",      12, WindowInput::kDown,        1, 13},
  WindowCase{"down_from_16",      16, WindowInput::kDown,        1,  1},
  WindowCase{"up_from_1",          1, WindowInput::kUp,          1, 16},
  WindowCase{"click_5",           12, WindowInput::kClick,       5,  5},
  WindowCase{"click_16",          12, WindowInput::kClick,      16, 16},
  WindowCase{"click_between_4_5", 12, WindowInput::kClickOnEdge, 5, 12}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- method ----

struct MethodCase {
  // A `clicked` of 0 can stand for the key because the method buttons start at 1.
  const char* name;
  int16_t layout;
  int16_t from;
  int clicked;  // method button clicked, 0 for the F key
  int16_t to;
};

std::ostream& operator<<(std::ostream& out, const MethodCase& c) { return out << c.name; }

class MethodTest : public PlotTest, public ::testing::WithParamInterface<MethodCase> {};

// In SINGLE the F key steps through 1 to 4 and back to 1. In DUAL the step skips 4, so 3 goes to
// 1, yet a click may still choose 4 there, and F from 4 gives 1.
TEST_P(MethodTest, StepsOrTakesTheClickedMethod) {
  const MethodCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  UseSettings(screens::kPlotHilo, screens::kStyleLine, c.layout, c.from);
  if (c.clicked == 0) {
    QueueKeys("F");
  } else {
    Click(ui::controls.method[c.clicked]);
  }
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(engine::projectionMethod, c.to);
  // The label is looked up through the expected method, so the check follows the button's own
  // text.
  EXPECT_EQ(LabelColor(ui::controls.method[c.to].label), ui::colors.menuColor);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, MethodTest, ::testing::Values(
  MethodCase{"single_ln_key",  screens::kLayoutSingle, 1, 0, 2},
  MethodCase{"single_av_key",  screens::kLayoutSingle, 3, 0, 4},
  MethodCase{"single_sp_key",  screens::kLayoutSingle, 4, 0, 1},
  MethodCase{"dual_ls_key",    screens::kLayoutDual,   2, 0, 3},
  MethodCase{"dual_av_key",    screens::kLayoutDual,   3, 0, 1},
  MethodCase{"dual_sp_key",    screens::kLayoutDual,   4, 0, 1},
  MethodCase{"dual_click_sp",  screens::kLayoutDual,   1, 4, 4},
  MethodCase{"single_click_av", screens::kLayoutSingle, 1, 3, 3}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- style only on the price chart ----

struct StyleCase {
  // The start is the line style, number 1, so a `to` of 1 means that the input had no effect. On
  // the price chart the key steps to 2 and the click takes 3.
  const char* name;
  int16_t kind;
  bool byClick;
  int16_t to;
};

std::ostream& operator<<(std::ostream& out, const StyleCase& c) { return out << c.name; }

class StyleTest : public PlotTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleTest, ChangesOnlyOnThePriceChart) {
  const StyleCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  UseSettings(c.kind, screens::kStyleLine, screens::kLayoutSingle);
  // The first run supplies the picture to compare with. The settings are then set again, so that
  // the second run differs from it only by the input.
  RunPlot();
  const std::vector<uint8_t> before = plottest::ScreenPixels();
  UseSettings(c.kind, screens::kStyleLine, screens::kLayoutSingle);
  if (c.byClick) {
    Click(ui::controls.style[3]);
  } else {
    QueueKeys("s");
  }
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(screens::plotStyle, c.to);
  if (c.kind != screens::kPlotHilo) {
    // The whole screen is compared, so neither the chart nor the style buttons may change on the
    // other two kinds.
    EXPECT_EQ(plottest::ScreenPixels(), before);
  } else {
    EXPECT_NE(plottest::ScreenPixels(), before);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, StyleTest, ::testing::Values(
  StyleCase{"price_key",     screens::kPlotHilo,    false, 2},
  StyleCase{"price_click",   screens::kPlotHilo,    true,  3},
  StyleCase{"percent_key",   screens::kPlotPercent, false, 1},
  StyleCase{"percent_click", screens::kPlotPercent, true,  1},
  StyleCase{"pe_key",        screens::kPlotPe,      false, 1},
  StyleCase{"pe_click",      screens::kPlotPe,      true,  1}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- kind and layout: full redraws; paging in DUAL: the top pane only ----

struct RedrawCase {
  // The numbers in `toKind` and `toLayout` are button numbers as well as settings, since the test
  // uses them to find the labels that must be pressed.
  const char* name;
  int16_t kind;
  int16_t layout;
  std::string keys;
  int clickKind;    // kind button clicked after the keys, 0 for none
  int16_t toKind;
  int16_t toLayout;
  int composites;   // composite charts drawn, the entry's included
};

std::ostream& operator<<(std::ostream& out, const RedrawCase& c) { return out << c.name; }

class RedrawTest : public PlotTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawTest, RedrawsThePanesItShould) {
  const RedrawCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  UseSettings(c.kind, screens::kStyleLine, c.layout);
  QueueKeys(c.keys);
  // Queued after the keys, so the screen handles it last.
  if (c.clickKind != 0) Click(ui::controls.kind[c.clickKind]);
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(screens::plotKind, c.toKind);
  EXPECT_EQ(screens::plotLayout, c.toLayout);
  // "IND" is counted as the sign of one composite drawing. Entering DUAL gives 1; paging adds
  // none, because only the top pane is redrawn; a change of kind redraws both panes and makes it
  // 2. Going from DUAL to SINGLE leaves it at 1.
  EXPECT_EQ(CountTexts("IND"), c.composites);
  EXPECT_EQ(LabelColor(ui::controls.kind[c.toKind].label), ui::colors.menuColor);
  EXPECT_EQ(LabelColor(ui::controls.layout[c.toLayout].label), ui::colors.menuColor);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, RedrawTest, ::testing::Values(
  RedrawCase{"dual_pgdn",     screens::kPlotHilo,    screens::kLayoutDual,   Ext(ui::kKeyPgDn), 0, 1, 2, 1},
  RedrawCase{"dual_pgup",     screens::kPlotHilo,    screens::kLayoutDual,   Ext(ui::kKeyPgUp), 0, 1, 2, 1},
  RedrawCase{"dual_p",        screens::kPlotHilo,    screens::kLayoutDual,   "P",               0, 2, 2, 2},
  RedrawCase{"single_p_p_p",  screens::kPlotHilo,    screens::kLayoutSingle, "ppp",             0, 1, 1, 0},
  RedrawCase{"single_m",      screens::kPlotHilo,    screens::kLayoutSingle, "m",               0, 1, 2, 1},
  RedrawCase{"dual_m",        screens::kPlotPe,      screens::kLayoutDual,   "M",               0, 3, 1, 1},
  RedrawCase{"click_pe",      screens::kPlotHilo,    screens::kLayoutSingle, "",                3, 3, 1, 0},
  RedrawCase{"dual_click_pct", screens::kPlotHilo,   screens::kLayoutDual,   "",                2, 2, 2, 2}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlotTest, TheKindSetsTheTitleOfTheChart) {
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  // No settings are given, so the chart starts as the price chart of start-up, and each P moves on
  // by one kind.
  QueueKeys("PP");
  RunPlot();
  const std::vector<std::string> texts = headless::TextsDrawn();
  std::vector<std::string> titles;
  for (const std::string& t : texts) {
    if (t == "PRICE IN $$.$$" || t == "PERCENT CHANGE" || t == "PE RATIO") titles.push_back(t);
  }
  // The order and the number of titles both count: an extra redraw would add a title and fail the
  // test.
  EXPECT_EQ(titles, (std::vector<std::string>{"PRICE IN $$.$$", "PERCENT CHANGE", "PE RATIO"}));
}

// ---- clicks on nothing, function keys ----

struct MissCase {
  // The points are fixed pixels, so they hold for the VGA layout only; the test starts in that
  // adapter.
  const char* name;
  int x, y;  // where the click lands
};

std::ostream& operator<<(std::ostream& out, const MissCase& c) { return out << c.name; }

class MissTest : public PlotTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, IsIgnoredAndTheScreenKeepsWaiting) {
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  RunPlot();
  const std::vector<uint8_t> before = plottest::ScreenPixels();
  headless::QueueClick(GetParam().x, GetParam().y);
  EXPECT_FALSE(RunPlot());
  // The click must leave no trace at all, so every pixel is compared with the picture from before
  // it.
  EXPECT_EQ(plottest::ScreenPixels(), before);
  EXPECT_EQ(screens::plotKind, screens::kPlotHilo);
  // The same miss again, now followed by a key. The change to the percent chart shows that the
  // click was used up and did not block the input behind it.
  headless::QueueClick(GetParam().x, GetParam().y);
  QueueKeys("P");  // still waiting: the next key is taken
  EXPECT_FALSE(RunPlot());
  EXPECT_EQ(screens::plotKind, screens::kPlotPercent);
}

// VGA positions: the chart, the outer edges of the kind and method groups,
// the shared edge of HILO and %.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Points, MissTest, ::testing::Values(
  MissCase{"chart",              300, 300},
  MissCase{"kind_left_edge",     386,  60},
  MissCase{"kind_bottom_edge",   400,  75},
  MissCase{"method_top_edge",    570,  25}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct KeyCase {
  // `leaves` is the expected result of RunPlot: true if the key ends the screen, false if the
  // screen goes on waiting.
  const char* name;
  uint8_t key;
  bool leaves;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class FunctionKeyTest : public PlotTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FunctionKeyTest, LeavesForAnotherScreenOnly) {
  const KeyCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kWavy);
  RunPlot();
  const std::vector<uint8_t> before = plottest::ScreenPixels();
  QueueKeys(Ext(c.key));
  // For F2 and F10 the run ends by lack of input, and the screen must then look exactly as it did
  // before the key.
  EXPECT_EQ(RunPlot(), c.leaves);
  if (c.leaves) {
    // The pending command is the code of the pressed key itself.
    EXPECT_EQ(ui::PendingCommand, c.key);
    EXPECT_EQ(LabelColor("PLOT F2"), ui::colors.textColor) << "PLOT F2 raised again";
  } else {
    EXPECT_EQ(plottest::ScreenPixels(), before);
    // Having stayed on the screen, its own menu button must still be drawn as pressed.
    EXPECT_EQ(LabelColor("PLOT F2"), ui::colors.menuColor);
  }
}

// F8 prints the screen and stays; the print tests cover it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, FunctionKeyTest, ::testing::Values(
  KeyCase{"f1",  ui::kKeyF1,  true},
  KeyCase{"f2",  ui::kKeyF2,  false},
  KeyCase{"f3",  ui::kKeyF3,  true},
  KeyCase{"f7",  ui::kKeyF7,  true},
  KeyCase{"f9",  ui::kKeyF9,  true},
  KeyCase{"f10", ui::kKeyF10, false}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlotTest, AClickOnTheMenuBarLeavesForThatScreen) {
  StartProgram(graph::VGA);
  // Clicking a menu button must have the same effect as its function key, here F3, including the
  // release of the PLOT button.
  Click(ui::controls.menu[ui::kMenuStat]);
  EXPECT_TRUE(RunPlot());
  EXPECT_EQ(ui::PendingCommand, ui::kKeyF3);
  EXPECT_EQ(ui::controls.menu[ui::kMenuPlot].selected, 0);
}

// ---- what DUAL leaves behind ----

struct DualStateCase {
  // Each case tells which pane was drawn last, seen from the two globals that the drawing leaves
  // set: the current stock and the work area.
  const char* name;
  std::string keys;
  bool composite;  // the composite is the current stock and the bottom pane the viewport
};

std::ostream& operator<<(std::ostream& out, const DualStateCase& c) { return out << c.name; }

class DualStateTest : public PlotTest, public ::testing::WithParamInterface<DualStateCase> {};

// Entry, paging and a change of kind end with the stock in the top pane. Changes of method, style
// and window end with the composite in the bottom pane. Code that reads these globals after a
// change depends on that difference.
TEST_P(DualStateTest, LeavesTheStockAndPaneOfTheLastDrawing) {
  const DualStateCase& c = GetParam();
  StartProgram(graph::VGA);
  ShowStock(plottest::kFifty);
  UseSettings(screens::kPlotHilo, screens::kStyleLine, screens::kLayoutDual);
  QueueKeys(c.keys);
  EXPECT_FALSE(RunPlot());
  const int Y = graph::GetMaxY();
  if (c.composite) {
    // The composite sits in the row after the last stock, which is row 8 for the seven fixture
    // stocks.
    EXPECT_EQ(stock::currentStock, stock::stockCount + 1);
    // These are the rows that PaneTop gives: with a GetMaxY of 479, 251 for the bottom pane and 23
    // for the top one.
    EXPECT_EQ(ui::workArea.top, 21 * Y / 40);
  } else {
    // PgDn moves from row 2 to row 3; the other cases of this branch stay on row 2.
    EXPECT_EQ(stock::currentStock, plottest::kFifty + (c.keys == Ext(ui::kKeyPgDn) ? 1 : 0));
    EXPECT_EQ(ui::workArea.top, Y / 20);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, DualStateTest, ::testing::Values(
  DualStateCase{"entry",  "",                false},
  DualStateCase{"pgdn",   Ext(ui::kKeyPgDn), false},
  DualStateCase{"kind",   "P",               false},
  DualStateCase{"method", "F",               true},
  DualStateCase{"style",  "S",               true},
  DualStateCase{"window", Ext(ui::kKeyUp),   true}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

namespace {

// ---- a stock without P/E ----

TEST_F(PlotTest, APeChartWithoutPeSaysSoInsteadOfEmptyBars) {
  // Four passes: both layouts, each with one stock that has P/E values and one whose values are
  // cleared.
  for (const int16_t layout : {screens::kLayoutSingle, screens::kLayoutDual}) {
    for (const int s : {plottest::kWavy, plottest::kFlat}) {
      // The passes share one test, so the host is reset before the program is started again.
      headless::Reset();
      StartProgram(graph::VGA);
      // Done after start-up, because loading the file would put the P/E values back. The row is
      // cleared in every pass, so the pass for the other stock shows that the message depends on
      // the stock displayed.
      for (int q = 1; q <= stock::kQuarters; ++q) stock::stockStore.peRatio[plottest::kFlat][q] = 0;
      UseSettings(screens::kPlotPe, screens::kStyleLine, layout);
      ShowStock(s);
      RunPlot();
      int shown = 0;
      for (const graph::TextRecord& t : headless::TextLog()) {
        if (t.text != "NO P/E IN THE DATA") continue;
        ++shown;
        EXPECT_EQ(t.color, graph::LightRed);
        EXPECT_EQ(t.horiz, graph::CenterText);
      }
      // One message in DUAL as well as in SINGLE: the composite pane must not add a second one,
      // and a stock with P/E values must show none.
      EXPECT_EQ(shown, s == plottest::kFlat ? 1 : 0) << s << " layout " << layout;
    }
  }
}

}  // namespace
