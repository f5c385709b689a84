// The LIST screen: page drawing, the shell sort of the selection list, the
// cursor (a colour-shifted rectangle) and the input loop.
#include "screens/list_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/round.h"
#include "ui/shift.h"

namespace screens {

namespace {

constexpr int kPageSize = 80;    // entries on a page
constexpr int kColumnRows = 40;  // entries in a column
constexpr int kCursorDelta = 10; // colour shift of the cursor

// The cursor and the layout units of the page being shown.
struct ListCursor {
  int cursorColumn = 1;      // 1 or 2
  int cursorRow = 1;         // 1..40
  int16_t savedPosition = 1; // selectedPosition before a move
};

struct Page {
  int colW = 307;  // column width in pixels
  int rowH = 11;   // row height in pixels
};

ListCursor cursor;
ListCursor saved;
Page page;

using selection::selectedCount;
using selection::selectedPosition;
using selection::selectedStocks;

int CursorPosition(const ListCursor& c) { return (c.cursorColumn - 1) * kColumnRows + c.cursorRow + pageFirst; }

bool InList(int position) { return position >= 1 && position <= selectedCount; }

void SaveCursor() {
  saved = cursor;
  saved.savedPosition = selectedPosition;
}

void RestoreCursor() {
  cursor = saved;
  selectedPosition = saved.savedPosition;
}

void ShiftCursor(int delta) {
  ui::RestoreWorkAreaViewport();
  ui::ShiftRect(delta, (cursor.cursorColumn - 1) * page.colW, (cursor.cursorRow - 1) * page.rowH + 1,
                cursor.cursorColumn * page.colW, cursor.cursorRow * page.rowH + 1);
}

// Moves the drawn cursor from where it was saved to where `cursor` is now.
void RedrawCursor() {
  ListCursor target = cursor;
  cursor = saved;
  ShiftCursor(-kCursorDelta);
  cursor = target;
  ShiftCursor(kCursorDelta);
}

std::string EntryText(int s) {
  std::string_view name = stock::stockStore.stockName[s].View();
  std::string_view symbol = stock::stockStore.stockSymbol[s].View();
  std::string_view code = stock::stockStore.industryCode[s].View();
  std::string text;
  text.append(listByName == 1 ? name : symbol).append(" ");
  text.append(listByName == 1 ? symbol : name).append(" ");
  text.append(code);
  return text;
}

bool HasForwardPage() { return pageFirst + kPageSize < selectedCount; }
bool HasBackPage() { return selectedPosition > kPageSize && selectedCount > kPageSize; }

void DrawPage() {
  const int X = graph::GetMaxX();
  page.colW = ui::RoundHalfAway(ui::controls.forward.x1 / 2.0);
  page.rowH = ui::RoundHalfAway(graph::GetMaxY() / 42.0);
  ui::OpenFullFrame();
  pageFirst = static_cast<int16_t>((selectedPosition - 1) / kPageSize * kPageSize);
  if (HasForwardPage()) ui::DrawButton(ui::controls.forward);
  if (HasBackPage()) ui::DrawButton(ui::controls.back);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(graph::White);
  graph::OutTextXY(X / 4, 41 * page.rowH, vocab::tagSetTitle[selection::tagSet]);
  graph::OutTextXY(3 * X / 4, 41 * page.rowH, selection::industrySelectionTitle);
  graph::SetTextJustify(graph::LeftText, graph::BottomText);
  graph::SetColor(ui::colors.textColor);
  const int last = std::min(pageFirst + kPageSize, static_cast<int>(selectedCount));
  for (int p = pageFirst + 1; p <= last; ++p) {
    const int k = p - pageFirst;
    const int x = X / 13 + (k > kColumnRows ? page.colW : 0);
    const int m = k > kColumnRows ? k - kColumnRows : k;
    graph::OutTextXY(x, m * page.rowH + 2, EntryText(selectedStocks[p]));
  }
}

void PlaceCursor() {
  cursor.cursorColumn = selectedPosition - pageFirst <= kColumnRows ? 1 : 2;
  cursor.cursorRow = selectedPosition - pageFirst - (cursor.cursorColumn - 1) * kColumnRows;
  ShiftCursor(kCursorDelta);
}

// A press inside the list area moves the cursor there when an entry is there.
void ClickOnList() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  cursor.cursorColumn = ui::clickX / ui::RoundHalfAway(X / 2.0) + 1;
  if (cursor.cursorColumn > 2) cursor.cursorColumn = 2;
  cursor.cursorRow = ui::clickY / ui::RoundHalfAway(Y / 42.0) - 1;
  if (!InList(CursorPosition(cursor))) {
    RestoreCursor();
  } else {
    RedrawCursor();
  }
  selectedPosition = static_cast<int16_t>(CursorPosition(cursor));
}

void ArrowKey(uint8_t key) {
  SaveCursor();
  switch (key) {
    case ui::kKeyUp: cursor.cursorRow = cursor.cursorRow == 1 ? kColumnRows : cursor.cursorRow - 1; break;
    case ui::kKeyDown: cursor.cursorRow = cursor.cursorRow == kColumnRows ? 1 : cursor.cursorRow + 1; break;
    case ui::kKeyLeft: cursor.cursorColumn = cursor.cursorColumn == 1 ? 2 : 1; break;
    case ui::kKeyRight: cursor.cursorColumn = cursor.cursorColumn == 2 ? 1 : 2; break;
    default: break;
  }
  if (!InList(CursorPosition(cursor))) {
    RestoreCursor();
  } else {
    RedrawCursor();
    // The picked stock follows the cursor, so paging keeps its row and column.
    selectedPosition = static_cast<int16_t>(CursorPosition(cursor));
  }
}

// Shows a page button pressed until the button is released.
void PressPageButton(ui::Button& button) {
  button.selected = 1;
  ui::DrawButton(button);
  ui::WaitForRelease();
  button.selected = 0;
}

bool IsArrow(uint8_t key) {
  return key == ui::kKeyUp || key == ui::kKeyDown || key == ui::kKeyLeft || key == ui::kKeyRight;
}

constexpr ui::ScreenKeys kListKeys{0, true};  // F1 leaves too: the list again, in the other order

// A click in the list area moves the cursor; it uses the press up.
bool OwnClick() {
  const ui::Button& util = ui::controls.menu[ui::kMenuUtil];
  if (ui::clickY > util.y2) SaveCursor();
  if (ui::clickX < ui::controls.forward.x1 && util.y2 < ui::clickY && ui::clickY < 42 * page.rowH) {
    ClickOnList();
    return true;
  }
  return false;
}

// One round of the input loop; true when the screen is left.
bool Round() {
  if (ui::BeginRound(ui::kWheelPages, OwnClick).over) return false;
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kListKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave:
      selectedPosition = static_cast<int16_t>(CursorPosition(cursor));
      if (key == ui::kKeyF1) listByName = listByName == 1 ? 0 : 1;
      return true;
    case ui::SharedKey::notShared: break;
  }
  if (IsArrow(key)) {
    ArrowKey(key);
  } else if ((key == ui::kKeyHome || key == ui::kKeyEnd) && selectedCount > 0) {
    // The first or the last selected stock: the list again on its page, the cursor on it.
    const int position = key == ui::kKeyHome ? 1 : selectedCount;
    if (position == CursorPosition(cursor)) return false;
    selectedPosition = static_cast<int16_t>(position);
    ui::PendingCommand = ui::kKeyF1;
    return true;
  } else if (key == ui::kKeyPgUp && HasBackPage()) {
    PressPageButton(ui::controls.back);
    selectedPosition = static_cast<int16_t>(selectedPosition - kPageSize);
    ui::PendingCommand = ui::kKeyF1;
    return true;
  } else if (key == ui::kKeyPgDn && HasForwardPage()) {
    PressPageButton(ui::controls.forward);
    selectedPosition = static_cast<int16_t>(std::min(selectedPosition + kPageSize, static_cast<int>(selectedCount)));
    ui::PendingCommand = ui::kKeyF1;
    return true;
  } else if (key != ui::kKeyPgUp && key != ui::kKeyPgDn) {
    selectedPosition = static_cast<int16_t>(CursorPosition(cursor));
  }
  return false;
}

}  // namespace

void ResetListSettings() {
  listByName = 1;
  pageFirst = 0;
}

void SortSelection() {
  std::vector<std::pair<std::string_view, int16_t>> pairs(selectedCount + 1);
  for (int i = 1; i <= selectedCount; ++i) {
    const int s = selectedStocks[i];
    std::string_view key =
        listByName == 1 ? stock::stockStore.stockName[s].View() : stock::stockStore.stockSymbol[s].View();
    pairs[i] = {key, static_cast<int16_t>(s)};
  }
  // Shell sort with halving gaps; string_view compares bytes as unsigned
  // characters and puts a prefix before the longer text.
  for (int gap = selectedCount / 2; gap > 0; gap /= 2) {
    for (int i = gap + 1; i <= selectedCount; ++i) {
      for (int j = i - gap; j > 0 && pairs[j].first > pairs[j + gap].first; j -= gap) {
        std::swap(pairs[j], pairs[j + gap]);
      }
    }
  }
  if (selectedPosition != selectedCount + 1 && selectedPosition >= 1 && selectedPosition <= selectedCount) {
    const int16_t shown = selectedStocks[selectedPosition];
    for (int i = 1; i <= selectedCount; ++i) {
      if (pairs[i].second == shown) {
        selectedPosition = static_cast<int16_t>(i);
        break;
      }
    }
  }
  for (int i = 1; i <= selectedCount; ++i) selectedStocks[i] = pairs[i].second;
}

void DrawListScreen() {
  ui::SetMenuButton(ui::kMenuList, 1);
  selection::DropCompositeFromSelection();
  SortSelection();
  selection::AppendCompositeToSelection();
  // Hold the position within the list, so a stale value cannot place the
  // cursor off the page.
  if (selectedPosition < 1 || selectedPosition > selectedCount) selectedPosition = 1;
  DrawPage();
  PlaceCursor();
}

void ShowListScreen() {
  DrawListScreen();
  ui::RunInputLoop(Round);
  ui::SetMenuButton(ui::kMenuList, 0);
}

}  // namespace screens
