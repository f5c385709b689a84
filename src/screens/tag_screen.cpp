// The TAG screen: the four options by click or digit, tagging every stock by
// its BUY or SELL recommendation (ScreenStock) or by the criteria test
// (TestCriteria) behind a progress bar, the rebuild of the selection, and the
// fall-back to tag set 4 when nothing was tagged.
//
// All positions are screen pixels: the screen draws with the whole screen as
// its viewport.
#include "screens/tag_screen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/forecast.h"
#include "engine/rejections.h"
#include "engine/screening.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"

namespace screens {

namespace {

constexpr int kProgressSlot = 5;  // the tag menu button whose rectangle holds the progress bar

void CentredText(int x, int y, std::string_view text, int color) {
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(color);
  graph::OutTextXY(x, y, text);
}

const ui::Button& ProgressBox() { return ui::controls.tagMenu[kProgressSlot]; }

int ProgressTextY() {
  const int y1 = ProgressBox().y1;
  return y1 - ui::RoundHalfAway(y1 / 30.0);
}

void ProgressTexts(int zeroColor, int titleColor) {
  const ui::Button& b = ProgressBox();
  const int ty = ProgressTextY();
  CentredText(b.x1, ty, "0 %", zeroColor);
  CentredText(b.x2, ty, "100 %", zeroColor);
  CentredText(graph::GetMaxX() / 2, ty, "COMPUTING TAGS", titleColor);
}

void DrawScreen() {
  ui::OpenFullFrame();
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, ui::colors.menuColor);
  ui::SetMenuButton(ui::kMenuTag, 1);
  for (int k = 1; k <= vocab::kTagSets; ++k) ui::DrawButton(ui::controls.tagMenu[k]);
  CentredText(graph::GetMaxX() * 3 / 4, graph::GetMaxY() - 6, selection::industrySelectionTitle, graph::White);
}

void TagEveryStock() {
  for (int s = 1; s <= stock::stockCount; ++s) selection::inTagSet[s] = 1;
}

// Options 1 to 3: every stock evaluated, the matching ones tagged.
constexpr std::size_t kReasonsWidth = 38;  // characters after "REJECTED: " in the message box

engine::RejectionCounts tagRejections;  // stocks of the last tagging by what rejected them

void TagByEvaluation(int k) {
  tagRejections = {};
  selection::DropCompositeFromSelection();
  DrawTagProgress();
  SelectTagSet(k);
  selection::selectedCount = 0;
  for (int s = 1; s <= stock::stockCount; ++s) selection::inTagSet[s] = 0;
  for (int s = 1; s <= stock::stockCount; ++s) {
    stock::currentStock = static_cast<int16_t>(s);
    TickTagProgress();
    bool tagged = false;
    if (k == vocab::kTagCriteria) {
      engine::TestCriteria();
      tagged = engine::passesCriteria == 1;
    } else {
      engine::ScreenStock();
      const std::string_view wanted = k == vocab::kTagBuy ? engine::kBuy : engine::kSell;
      tagged = engine::forecast.fixedBracketRecommendation == wanted ||
               engine::forecast.fixedReturnRecommendation == wanted;
    }
    if (!tagged && selection::inSelectedIndustry[s]) tagRejections.Count(engine::rejectedBy);
    if (tagged) selection::inTagSet[s] = 1;
  }
  selection::RebuildSelection();
  EraseTagProgress();
  selection::AppendCompositeToSelection();
}

void TagAll() {
  SelectTagSet(vocab::kTagAll);
  TagEveryStock();
  selection::RebuildSelection();
  selection::AppendCompositeToSelection();
}

// A selection holding no stock besides the composite is replaced by all stocks.
void FallBackWhenNothingTagged() {
  if (selection::selectedCount > 1) return;
  // The two lines of the message, then how many stocks the criteria that
  // rejected most stocks rejected, and where they are changed.
  const std::string reasons = "REJECTED: " + tagRejections.Top(kReasonsWidth);
  std::vector<std::string_view> lines{"NO STOCKS WERE TAGGED. SELECT OTHER INDUSTRIES,",
                                      "PROJECTION PARAMETERS OR CRITERIA PARAMETERS."};
  if (!tagRejections.Empty()) {
    lines.push_back(reasons);
    lines.push_back("THE CRIT SCREEN (F4) CHANGES THE CRITERIA.");
  }
  ui::ShowLinesWaitAny(lines);
  tagRejections = {};
  SelectTagSet(vocab::kTagAll);
  selection::DropCompositeFromSelection();
  TagEveryStock();
  selection::RebuildSelection();
  selection::AppendCompositeToSelection();
}

// The option under a press below the menu bar, 0 for none; the last hit wins.
int OptionAt(int x, int y) {
  if (y <= ui::controls.menu[ui::kMenuUtil].y2 || x >= graph::GetMaxX() * 25 / 26) return 0;
  int option = 0;
  for (int k = 1; k <= vocab::kTagSets; ++k) {
    if (ui::Contains(ui::controls.tagMenu[k], x, y)) option = k;
  }
  return option;
}

constexpr ui::ScreenKeys kTagKeys{ui::kKeyF7, false};

// One round of the input loop; true when the screen is left.
bool Round() {
  int option = 0;
  const ui::RoundInput input = ui::BeginRound({}, [&option] {
    option = OptionAt(ui::clickX, ui::clickY);
    return false;
  });
  if (input.keyed && ui::typedChar >= '1' && ui::typedChar <= '4') option = ui::typedChar - '0';
  switch (ui::ActOnScreenKey(ui::PendingCommand, kTagKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: ui::SetMenuButton(ui::kMenuTag, 0); return true;
    case ui::SharedKey::notShared: break;
  }
  if (option == vocab::kTagAll) {
    TagAll();
  } else if (option != 0) {
    TagByEvaluation(option);
  }
  FallBackWhenNothingTagged();
  return false;
}

}  // namespace

void SelectTagSet(int k) {
  ui::Button& old = ui::controls.tagMenu[selection::tagSet];
  old.selected = 0;
  ui::DrawButton(old);
  selection::tagSet = static_cast<int16_t>(k);
  ui::controls.tagMenu[k].selected = 1;
  ui::DrawButton(ui::controls.tagMenu[k]);
}

void DrawTagProgress() {
  const ui::Button& b = ProgressBox();
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, ui::colors.menuColor);
  graph::SetColor(graph::LightRed);
  ui::FillBox(b.x1, b.y1, b.x2, b.y2);
  ProgressTexts(graph::White, graph::LightRed);
}

void TickTagProgress() {
  const ui::Button& b = ProgressBox();
  const int count = stock::stockCount > 0 ? stock::stockCount : 1;
  const int x = b.x1 + ui::RoundHalfAway(static_cast<double>(b.x2 - b.x1) * stock::currentStock / count);
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetColor(ui::colors.textColor);
  graph::Line(x, b.y1 + 1, x, b.y2 - 1);
  graph::Line(x - 1, b.y1 + 1, x - 1, b.y2 - 1);
}

void EraseTagProgress() {
  const ui::Button& b = ProgressBox();
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, ui::colors.backColor);
  graph::SetColor(ui::colors.backColor);
  ui::FillBox(b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2);
  ProgressTexts(ui::colors.backColor, ui::colors.backColor);
}

void ShowTagScreen() {
  DrawScreen();
  ui::RunInputLoop(Round);
}

}  // namespace screens
