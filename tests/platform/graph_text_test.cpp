// Text: both fonts, sizes, the nine justifications in both directions, clipping,
// and the log of texts drawn.
#include <string>

#include "platform/graph/fonts.h"
#include "tests/platform/graph_fixture.h"

namespace {

using testgraph::Box;
using testgraph::GraphTest;
using namespace graph;

// Compares all 64 positions of the 8 by 8 cell with the font data. The total of lit pixels then
// shows that nothing was drawn outside the cell.
TEST_F(GraphTest, BitmapGlyphIsDrawnDotForDot) {
  SetColor(White);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(100, 50, "A");
  const uint8_t* rows = fonts::BitmapGlyph('A');
  int dots = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      // The highest bit is the leftmost dot: a row byte of 0x30 would light columns 2 and 3.
      bool set = rows[r] & (0x80 >> c);
      dots += set;
      EXPECT_EQ(At(100 + c, 50 + r), set ? White : 0) << c << "," << r;
    }
  // Without this a blank glyph would match a blank screen and the test would prove nothing.
  EXPECT_GT(dots, 10) << "the font data has a real A";
  EXPECT_EQ(Lit().size(), static_cast<size_t>(dots));
}

TEST_F(GraphTest, BitmapSizeNDrawsEachDotAsASquare) {
  SetTextStyle(DefaultFont, HorizDir, 3);
  // Two glyphs of 8 dots at 3 pixels each make 48, and the height is 8 times 3.
  EXPECT_EQ(TextWidth("AB"), 48);
  EXPECT_EQ(TextHeight("AB"), 24);
  OutTextXY(0, 0, "A");
  const uint8_t* rows = fonts::BitmapGlyph('A');
  // Dividing by 3 maps each pixel back to its font dot: pixel (7, 4) belongs to column 2 of row 1.
  // Only lit or unlit is compared, so the colour does not matter.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(At(x, y) != 0, (rows[y / 3] & (0x80 >> (x / 3))) != 0) << x << "," << y;
}

TEST_F(GraphTest, StrokedFontNormalSizeIsAsHighAsTheBitmapFont) {
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_EQ(TextHeight("H"), 8);
  int normal = TextWidth("PRICE IN $$.$$");
  SetTextStyle(SmallFont, HorizDir, 0);
  EXPECT_EQ(TextWidth("PRICE IN $$.$$"), normal) << "size 0 is the normal size";
  SetTextStyle(SmallFont, HorizDir, 8);
  // Size 4 is the normal size, so 8 doubles the width and 16 makes it four times as wide. The
  // tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(TextWidth("PRICE IN $$.$$"), 2 * normal, 1);
  SetTextStyle(SmallFont, HorizDir, 16);
  EXPECT_NEAR(TextWidth("PRICE IN $$.$$"), 4 * normal, 2);
  EXPECT_GT(TextWidth("W"), TextWidth("I")) << "proportional";
}

TEST_F(GraphTest, StrokedCapitalsFillTheTextHeight) {
  for (int size : {4, 5, 6, 8, 16}) {
    ClearDevice();
    SetTextStyle(SmallFont, HorizDir, size);
    SetTextJustify(LeftText, TopText);
    OutTextXY(100, 100, "HE");
    Box b = Bounds();
    EXPECT_EQ(b.y1, 100) << size;
    // The last row is the top plus the height less one, so the capitals must touch both ends of
    // the measured height at every size.
    EXPECT_EQ(b.y2, 100 + TextHeight("HE") - 1) << size;
    EXPECT_GE(b.x1, 100) << size;
    EXPECT_LE(b.x2, 100 + TextWidth("HE")) << size;
  }
}

// Bounds of one text drawn at (320, 240) with a justification, relative to that point.
struct JustifyCase {
  int font, size, direction, horiz, vert;
};

class JustifyTest : public GraphTest, public ::testing::WithParamInterface<JustifyCase> {};

// Works out where the text box should lie from the measured width and height, then compares it
// with the dots actually drawn. It therefore tests the placement, and relies on TextWidth and
// TextHeight being right.
TEST_P(JustifyTest, PlacesTheTextBoxAroundTheReferencePoint) {
  const JustifyCase& c = GetParam();
  SetTextStyle(c.font, c.direction, c.size);
  SetTextJustify(c.horiz, c.vert);
  const std::string text = "HHH";
  int w = TextWidth(text), h = TextHeight(text);
  OutTextXY(320, 240, text);
  Box b = Bounds();
  // The text box in its own frame: along from `start`, across from `top`.
  int start = c.horiz == LeftText ? 0 : c.horiz == CenterText ? -w / 2 : -w;
  // Offsets count from the reference point. In the bitmap font at size 1, "HHH" is 24 by 8, so
  // centring both ways gives start -12 and top -4, a box from (308, 236) to (331, 243).
  int top = c.vert == TopText ? 0 : c.vert == CenterText ? -h / 2 : -h;
  // "H" glyphs touch the top of the box and run within it.
  if (c.direction == HorizDir) {
    EXPECT_EQ(b.y1, 240 + top);
    EXPECT_LE(b.y2, 240 + top + h - 1);
    EXPECT_GE(b.x1, 320 + start);
    // Up to two blank columns are allowed at either end, since a glyph need not fill its cell
    // sideways.
    EXPECT_LE(b.x1, 320 + start + 2);
    EXPECT_LE(b.x2, 320 + start + w - 1);
    EXPECT_GE(b.x2, 320 + start + w - 3);
  } else {
    // Turned a quarter left: the top of the text faces left, it runs upwards.
    EXPECT_EQ(b.x1, 320 + top);
    EXPECT_LE(b.x2, 320 + top + h - 1);
    // Along the text now means up the screen, so the box runs from y = 240 - start to 240 - start
    // - w + 1. With w = 24 and start 0 that is 240 up to 217.
    EXPECT_LE(b.y2, 240 - start);
    EXPECT_GE(b.y2, 240 - start - 2);
    EXPECT_GE(b.y1, 240 - start - w + 1);
    EXPECT_LE(b.y1, 240 - start - w + 3);
  }
}

// Two fonts, two directions and nine justifications give 36 cases. The two added at the end repeat
// the centred placement at larger sizes.
std::vector<JustifyCase> AllJustifications() {
  std::vector<JustifyCase> cases;
  for (int font : {DefaultFont, SmallFont})
    for (int direction : {HorizDir, VertDir})
      for (int horiz : {LeftText, CenterText, RightText})
        for (int vert : {BottomText, CenterText, TopText})
          cases.push_back({font, font == DefaultFont ? 1 : 4, direction, horiz, vert});
  cases.push_back({DefaultFont, 2, HorizDir, CenterText, CenterText});
  cases.push_back({SmallFont, 6, VertDir, CenterText, CenterText});
  return cases;
}

// GoogleTest needs distinct names made of letters, digits and underscores. The size is part of the
// name because the extra cases differ from the regular ones only in that. The arrays are indexed
// by the justification constants, so their order must follow the constants' values.
std::string JustifyName(const ::testing::TestParamInfo<JustifyCase>& info) {
  const JustifyCase& c = info.param;
  const char* h[] = {"Left", "HCenter", "Right"};
  const char* v[] = {"Bottom", "VCenter", "Top"};
  return std::string(c.font == DefaultFont ? "Bitmap" : "Stroked") + std::to_string(c.size) +
         (c.direction == HorizDir ? "Horiz" : "Vert") + h[c.horiz] + v[c.vert];
}

INSTANTIATE_TEST_SUITE_P(Justifications, JustifyTest, ::testing::ValuesIn(AllJustifications()), JustifyName);

TEST_F(GraphTest, VerticalTextIsTheHorizontalTextTurnedAQuarterLeft) {
  for (int font : {DefaultFont, SmallFont}) {
    ClearDevice();
    SetTextStyle(font, HorizDir, font == DefaultFont ? 1 : 6);
    SetTextJustify(LeftText, TopText);
    OutTextXY(100, 100, "VERT 12");
    auto flat = Lit();
    ClearDevice();
    SetTextStyle(font, VertDir, font == DefaultFont ? 1 : 6);
    OutTextXY(300, 400, "VERT 12");
    std::set<std::pair<int, int>> turned;
    // Turns each dot about the reference point: distance along the text becomes distance upwards,
    // and distance down becomes distance to the right. The dot (103, 101) goes to (301, 397). The
    // justification set for the flat text still applies to the vertical one.
    for (auto [x, y] : flat) turned.insert({300 + (y - 100), 400 - (x - 100)});
    EXPECT_EQ(Lit(), turned) << "font " << font;
  }
}

TEST_F(GraphTest, TextIsClippedAtTheViewport) {
  SetViewPort(100, 100, 120, 140, ClipOn);
  SetTextStyle(DefaultFont, HorizDir, 2);
  // Four glyphs of 16 pixels span viewport columns -5 to 58, while the viewport has only 0 to 20,
  // so the text is cut on both sides.
  OutTextXY(-5, 0, "WWWW");
  Box b = Bounds();
  EXPECT_EQ(b.x1, 100);
  EXPECT_EQ(b.x2, 120);
}

TEST_F(GraphTest, EveryTextIsLoggedWithWhereAndHowItWasDrawn) {
  SetViewPort(10, 20, 300, 200, ClipOn);
  SetColor(LightCyan);
  SetTextStyle(SmallFont, VertDir, 6);
  SetTextJustify(CenterText, BottomText);
  OutTextXY(5, 7, "PRICE IN $$.$$");
  ASSERT_EQ(headless::TextLog().size(), 1u);
  const TextRecord& r = headless::TextLog()[0];
  // The record holds the reference point in screen coordinates, 10 + 5 and 20 + 7. The
  // justification is stored beside it and not worked into the position.
  EXPECT_EQ(r.x, 15);
  EXPECT_EQ(r.y, 27);
  EXPECT_EQ(r.color, LightCyan);
  EXPECT_EQ(r.font, SmallFont);
  EXPECT_EQ(r.direction, VertDir);
  EXPECT_EQ(r.size, 6);
  EXPECT_EQ(r.horiz, CenterText);
  EXPECT_EQ(r.vert, BottomText);
  EXPECT_EQ(r.text, "PRICE IN $$.$$");
  EXPECT_EQ(headless::TextsDrawn(), std::vector<std::string>{"PRICE IN $$.$$"});
}

TEST_F(GraphTest, BadTextSettingsAreRefused) {
  SetTextStyle(7, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grInvalidFontNum);
  // Justification values run from 0 to 2, so 3 is refused. The settings read back afterwards must
  // still be those from before both bad calls.
  SetTextJustify(3, 0);
  EXPECT_EQ(GraphResult(), grError);
  TextSettingsType t;
  GetTextSettings(t);
  EXPECT_EQ(t.font, DefaultFont);
  EXPECT_EQ(t.horiz, LeftText);
  // Characters outside the font draw without harm.
  SetTextStyle(SmallFont, HorizDir, 4);
  OutTextXY(10, 10, std::string("\x01\xff\x80", 3));
  SetTextStyle(DefaultFont, HorizDir, 1);
  // The length is passed explicitly because the text begins with a zero byte, which would
  // otherwise end the string at once.
  OutTextXY(10, 30, std::string("\x00\xb3\xff", 3));
}

}  // namespace

// Every dot a text draws lies in the box TextBoxAt gives for it, and the box
// is hardly larger than the dots (capitals and digits reach the top and the
// baseline). The logged record gives the same box.
struct BoxCase {
  const char* name;
  int font, direction, size, horiz, vert;
};

class TextBoxTest : public GraphTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TextBoxTest, HoldsEveryDotOfTheText) {
  const BoxCase& c = GetParam();
  SetColor(White);
  // Clipping is off so that no dot can be cut away, and the corner is not at (0, 0) so that a
  // forgotten shift would show.
  SetViewPort(10, 20, 600, 400, ClipOff);
  SetTextStyle(c.font, c.direction, c.size);
  SetTextJustify(c.horiz, c.vert);
  const std::string text = "HILO 16";
  OutTextXY(200, 150, text);
  TextBox box = TextBoxAt(200, 150, text);
  // TextBoxAt answers in viewport coordinates while Bounds reads the screen, so the viewport
  // corner is added before they are compared.
  box = {box.left + 10, box.top + 20, box.right + 10, box.bottom + 20};  // screen pixels
  const Box lit = Bounds();
  EXPECT_TRUE(box.left <= lit.x1 && lit.x2 <= box.right && box.top <= lit.y1 && lit.y2 <= box.bottom)
      << lit << " in (" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
  // The bitmap cell keeps a blank column after each glyph and a blank row below it.
  const int slack = c.font == DefaultFont ? c.size : 1;
  // The check above fails when the box is too small, and these four fail when it is too large. The
  // blank column and row grow with the size, so a bitmap text of size 2 may leave 2 pixels free.
  EXPECT_LE(lit.x1 - box.left, slack);
  EXPECT_LE(lit.y1 - box.top, slack);
  EXPECT_LE(box.right - lit.x2, slack);
  EXPECT_LE(box.bottom - lit.y2, slack);
  // The last record belongs to the text just drawn. It already holds screen coordinates, so its
  // box must equal the shifted one without any further correction.
  const TextBox logged = TextBoxOf(headless::TextLog().back());
  EXPECT_EQ(logged.left, box.left);
  EXPECT_EQ(logged.top, box.top);
  EXPECT_EQ(logged.right, box.right);
  EXPECT_EQ(logged.bottom, box.bottom);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, TextBoxTest, ::testing::Values(
  BoxCase{"bitmap_left_top",       DefaultFont, HorizDir, 1, LeftText,   TopText},
  BoxCase{"bitmap_centre",         DefaultFont, HorizDir, 2, CenterText, CenterText},
  BoxCase{"bitmap_right_bottom",   DefaultFont, HorizDir, 1, RightText,  BottomText},
  BoxCase{"bitmap_vertical",       DefaultFont, VertDir,  1, CenterText, CenterText},
  BoxCase{"stroked_centre",        SmallFont,   HorizDir, 4, CenterText, CenterText},
  BoxCase{"stroked_small_left",    SmallFont,   HorizDir, 3, LeftText,   BottomText},
  BoxCase{"stroked_vertical",      SmallFont,   VertDir,  4, LeftText,   TopText}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on
