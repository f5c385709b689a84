// ShowAboutScreen: texts in the small stroked font, centred on their points,
// and a frame and the maker's name drawn three times, each copy a little to
// the left and in a new colour, as a small animation.
#include "ui/about.h"

#include "platform/machine/bios.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/controls.h"

namespace ui {

namespace {

// clang-format off
const char* const kTitle           = "\"VELTRAND\"";
const char* const kSubtitles[3]    = {
  "52 WEEK HIGH AND LOW",                // line 1 of the description
  "STOCK PRICE FORECASTING PROGRAM",     // line 2 of the description
  "LINUX EDITION  VERSION 2.0",          // edition and version
};
const char* const kNotice          = "PGM & DATA 1992";
const char* const kMakerLines[2]   = {"THE VELTRAND", "PROJECT"};
const char* const kAddressLine     = "FREE SOFTWARE UNDER THE MIT LICENCE";
const char* const kOrderingLine    = "TO ORDER A COPY, READ THE FILE ORDER.TXT";
// clang-format on

void SmallText(int size, int color) {
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, size);
  graph::SetColor(color);
}

void MakerName(int x) {
  const int Y = graph::GetMaxY();
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 8);
  graph::OutTextXY(x, 6 * Y / 10, kMakerLines[0]);
  graph::OutTextXY(x, 7 * Y / 10, kMakerLines[1]);
}

void Frame(int color, int x1, int y1, int x2, int y2, int nameX) {
  graph::SetLineStyle(graph::SolidLn, 0, graph::ThickWidth);
  graph::SetColor(color);
  graph::Rectangle(x1, y1, x2, y2);
  MakerName(nameX);
}

}  // namespace

void ShowAboutScreen() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const int16_t titleY = static_cast<int16_t>(3 * Y / 20);
  graph::SetBkColor(colors.backColor);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);

  SmallText(16, graph::Yellow);
  for (int shadow = 0; shadow <= 2; ++shadow) graph::OutTextXY(X / 2 + shadow, titleY + shadow, kTitle);

  SmallText(6, graph::LightCyan);
  for (int i = 0; i < 3; ++i) graph::OutTextXY(X / 2, (6 + i) * Y / 20, kSubtitles[i]);

  SmallText(4, graph::LightCyan);
  graph::OutTextXY(X / 2, 9 * Y / 20, kNotice);
  graph::OutTextXY(X / 10 + X / 2, 9 * Y / 20 - 1, "C");
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::Circle(X / 10 + X / 2, 9 * Y / 20, 9);

  Frame(graph::Cyan, 18, 13, X - 2, Y - 2, X / 2);
  bios::Delay(150);
  Frame(graph::LightBlue, 10, 7, X - 10, Y - 7, X / 2 - 1);
  bios::Delay(150);
  Frame(graph::LightRed, 2, 1, X - 18, Y - 13, X / 2 - 2);
  bios::Delay(150);

  SmallText(4, graph::LightRed);
  graph::OutTextXY(X / 2 - 2, 8 * Y / 10, kAddressLine);
  graph::OutTextXY(X / 2 - 2, RoundHalfAway(8.5 * Y / 10), kOrderingLine);
}

}  // namespace ui
