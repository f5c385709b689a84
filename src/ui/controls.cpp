// Layout of every button of the program and of the start-up geometry, all
// computed from the screen size. Products and quotients are 16-bit signed
// integer arithmetic, truncating; the few rounded positions are computed in
// floating point and rounded halves away from zero.
#include "ui/controls.h"

#include <cmath>

#include "platform/graph/graph.h"
#include "ui/colors.h"

namespace ui {

Controls controls;
Layout geometry;

namespace {

// clang-format off
const char* const kMenuLabels[kMenuCount + 1] = {
  "", "LIST F1", "PLOT F2", "STAT F3", "CRIT F4", "PAGE F5", "INDS F6", "TAG F7", "PRNT F8", "UTIL F9",
};
const char* const kMethodLabels[kMethodCount + 1] = {"", "LN", "LS", "AV", "SP"};
const char* const kKindLabels[kKindCount + 1] = {"", "HILO", "%", "PE"};
const char* const kStyleLabels[kStyleCount + 1] = {"", "LINE", "CURV", "OFF"};
const char* const kLayoutLabels[kLayoutCount + 1] = {"", "SINGLE", "DUAL"};
const char* const kTagMenuLabels[kTagMenuCount + 1] = {
  "",
  "1. TAG BUY RECOMMENDATIONS",
  "2. TAG SELL RECOMMENDATIONS",
  "3. TAG SET CRITERIA",
  "4. TAG ALL",
  "",
};
const char* const kPortMenuLabels[kPortMenuCount + 1] = {
  "",
  "1. PARALLEL PORT 1, LPT1",
  "2. PARALLEL PORT 2, LPT2",
  "3. PARALLEL PORT 3, LPT3",
  "4. SERIAL PORT 1, COM1",
  "5. SERIAL PORT 2, COM2",
  "6. DONE",
};
const char* const kCriteriaLabels[kCriteriaButtonCount + 1] = {"", "SAVE", "REST", "ZERO", "DFLT"};
const char* const kAccuracyMeasureLabels[kAccuracyMeasureCount + 1] = {"", "MAPE HIGH", "MAPE LOW", "AGAINST NAIVE"};
// clang-format on

// a * b / c in 16-bit signed arithmetic, as the layout formulas are written.
int16_t MulDiv(int a, int b, int c) {
  int16_t product = static_cast<int16_t>(a * b);
  return static_cast<int16_t>(product / c);
}

Button Make(int x1, int y1, int x2, int y2, std::string label) {
  Button b;
  b.x1 = static_cast<int16_t>(x1);
  b.y1 = static_cast<int16_t>(y1);
  b.x2 = static_cast<int16_t>(x2);
  b.y2 = static_cast<int16_t>(y2);
  b.label = std::move(label);
  return b;
}

void LayOutMenuBar(int X, int Y) {
  for (int k = 1; k <= kMenuCount; ++k) {
    int x1 = k == 1 ? 0 : MulDiv(k - 1, X, 9);
    int x2 = k == kMenuCount ? X : MulDiv(k, X, 9);
    controls.menu[k] = Make(x1, 0, x2, Y / 20, kMenuLabels[k]);
  }
}

void LayOutRightColumn(int X, int Y) {
  int left = MulDiv(25, X, 26);
  controls.back = Make(left, Y / 18, X, RoundHalfAway(3.5 * Y / 18), "B");
  controls.forward = Make(left, RoundHalfAway(3.5 * Y / 18), X, MulDiv(6, Y, 18), "F");
  for (int i = 1; i <= kNumberCount; ++i) {
    controls.number[i] = Make(left, MulDiv(i + 7, Y, 24), X, MulDiv(i + 8, Y, 24), std::to_string(i));
  }
}

void LayOutPlotOptions(int X, int Y) {
  for (int i = 1; i <= kMethodCount; ++i) {
    int x1 = i <= 2 ? MulDiv(21, X, 24) : MulDiv(22, X, 24);
    int x2 = i <= 2 ? MulDiv(22, X, 24) : MulDiv(23, X, 24);
    int row = i <= 2 ? i : i - 2;
    int y1 = MulDiv(row, Y, 19);
    int y2 = MulDiv(row + 1, Y, 19);
    controls.method[i] = Make(x1, y1, x2, y2, kMethodLabels[i]);
  }
  for (int i = 1; i <= kKindCount; ++i) {
    int x1 = RoundHalfAway((1.5 * i + 13) * X / 24);
    int x2 = RoundHalfAway((1.5 * i + 14.5) * X / 24);
    controls.kind[i] = Make(x1, MulDiv(2, Y, 19), x2, MulDiv(3, Y, 19), kKindLabels[i]);
    controls.style[i] = Make(x1, Y / 19, x2, MulDiv(2, Y, 19), kStyleLabels[i]);
  }
  for (int i = 1; i <= kLayoutCount; ++i) {
    controls.layout[i] =
        Make(MulDiv(19, X, 24), MulDiv(i, Y, 19), MulDiv(21, X, 24), MulDiv(i + 1, Y, 19), kLayoutLabels[i]);
  }
}

// A menu list of buttons between X/6 and X - X/6, rows of two `parts` steps.
Button ListButton(int X, int Y, int i, int parts, std::string label) {
  return Make(X / 6, MulDiv(2 * i + 1, Y, parts), X - X / 6, MulDiv(2 * i + 2, Y, parts), std::move(label));
}

void LayOutMenus(int X, int Y) {
  for (int i = 1; i <= kTagMenuCount; ++i) controls.tagMenu[i] = ListButton(X, Y, i, 14, kTagMenuLabels[i]);
  for (int i = 1; i <= kColorMenuCount; ++i) {
    controls.colorMenu[i] = ListButton(X, Y, i, 14, i <= 4 ? kColorSets[i].label : "5. DONE");
  }
  for (int i = 1; i <= kPortMenuCount; ++i) controls.portMenu[i] = ListButton(X, Y, i, 16, kPortMenuLabels[i]);
  // Six entries in the rows of the port menu, which has six too.
  for (int i = 1; i <= kUtilMenuCount; ++i) controls.utilMenu[i] = ListButton(X, Y, i, 16, "");
  // The ACCURACY screen's measures, in a row under its title.
  const int y1 = Y / 20 + 22;
  for (int i = 1; i <= kAccuracyMeasureCount; ++i) {
    const int x1 = X / 2 - 200 + (i - 1) * 136;
    controls.accuracyMeasure[i] = Make(x1, y1, x1 + 128, y1 + 18, kAccuracyMeasureLabels[i]);
  }
  for (int i = 1; i <= kCriteriaButtonCount; ++i) {
    controls.criteria[i] =
        Make(MulDiv(24, X, 26), MulDiv(2 * i + 1, Y, 14), X, MulDiv(2 * i + 2, Y, 14), kCriteriaLabels[i]);
  }
}

// Whether `label` fits a button of this size in the 8 x 8 font, with a pixel
// of face round it, under bevels of the standard depth or one less.
bool FitsBitmapFont(const Button& b, const std::string& label) {
  const int width = b.x2 - b.x1, height = b.y2 - b.y1;
  const int textWidth = 8 * static_cast<int>(label.size());
  for (int depth = kBevelDepth; depth >= kBevelDepth - 1; --depth) {
    if (textWidth + 2 * (depth + 3) <= width + 1 && 8 + 2 * (depth + 2) <= height + 1) return true;
  }
  return false;
}

// A group whose captions do not all fit the 8 x 8 font draws them all in the
// stroked font, so that one group never mixes the two fonts.
void ChooseCaptionFont(Button* group, int count) {
  bool fit = true;
  for (int i = 0; i < count; ++i) fit = fit && FitsBitmapFont(group[i], group[i].label);
  for (int i = 0; i < count; ++i) group[i].smallCaption = fit ? 0 : 1;
}

template <std::size_t N> void ChooseCaptionFont(std::array<Button, N>& group) { ChooseCaptionFont(&group[1], N - 1); }

void ChooseCaptionFonts() {
  ChooseCaptionFont(controls.menu);
  std::array<Button, kNumberCount + 3> column;  // [1] back, [2] forward, then the numbers
  column[1] = controls.back;
  column[2] = controls.forward;
  for (int i = 1; i <= kNumberCount; ++i) column[i + 2] = controls.number[i];
  ChooseCaptionFont(column);
  controls.back.smallCaption = controls.forward.smallCaption = column[1].smallCaption;
  for (int i = 1; i <= kNumberCount; ++i) controls.number[i].smallCaption = column[1].smallCaption;
  ChooseCaptionFont(controls.method);
  ChooseCaptionFont(controls.kind);
  ChooseCaptionFont(controls.style);
  ChooseCaptionFont(controls.layout);
  ChooseCaptionFont(controls.tagMenu);
  ChooseCaptionFont(controls.colorMenu);
  ChooseCaptionFont(controls.portMenu);
  ChooseCaptionFont(controls.criteria);
}

}  // namespace

int16_t RoundHalfAway(double v) { return static_cast<int16_t>(std::lround(v)); }

bool Contains(const Button& b, int x, int y) { return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2; }

void LayOutControls(int maxX, int maxY) {
  controls = Controls{};
  LayOutMenuBar(maxX, maxY);
  LayOutRightColumn(maxX, maxY);
  LayOutPlotOptions(maxX, maxY);
  LayOutMenus(maxX, maxY);
  ChooseCaptionFonts();
}

void ComputeLayout(int maxX, int maxY) {
  const int X = maxX, Y = maxY;
  geometry.messageBoxArea = Box{static_cast<int16_t>(X / 5 - 10), MulDiv(5, Y, 10),
                                static_cast<int16_t>(MulDiv(4, X, 5) + 10), MulDiv(7, Y, 10)};
  const int u = X / 31;
  for (int i = 1; i <= kSliderCount; ++i) {
    int j = i <= 6 ? i : i - 6;
    Box& column = geometry.sliderColumns[i];
    column.left = static_cast<int16_t>(2 * u + 5 * (j - 1) * u);
    column.right = static_cast<int16_t>(column.left + u);
    column.top = i <= 6 ? RoundHalfAway(Y / 10.0) : RoundHalfAway(Y / 1.8);
    column.bottom = static_cast<int16_t>(column.top + RoundHalfAway(Y / 2.5));
  }
}

void InitLayout() {
  ComputeLayout(graph::GetMaxX(), graph::GetMaxY());
  colors.backColor = 1;
  colors.menuColor = 5;
  colors.textColor = 14;
  colors.outlineColor = 1;
}

void InitControls() {
  colors.outlineColor = 4;
  LayOutControls(graph::GetMaxX(), graph::GetMaxY());
  controls.number[12].selected = 1;
}

}  // namespace ui
