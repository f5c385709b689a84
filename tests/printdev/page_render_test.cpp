// The page renderer on short streams: where each command set puts its dots, the
// feeds and ejects, the compression modes and colour planes, and what it does
// with commands it does not know and streams that end too early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagerender/page.h"
#include "tests/support/page_check.h"

namespace {

using pagerender::Language;

// Runs short printer streams through RenderStream and compares the resulting pages, problems and
// error with what is written down beside each stream. The table cases share one parameterised test
// that checks the drawing dot by dot and then the page's total ink, so a stray dot anywhere on
// page 1 fails too. The single tests after it cover page count, memory, paper size and resolution
// range. The last group feeds streams that ink the same dots repeatedly and expects the renderer
// to give up without keeping a page.
struct Case {
  const char* name;
  Language language;
  int dpi;                        // horizontal; vertical is `vdpi`
  int vdpi;
  std::string stream;
  // Digits are sums of inks, cyan 1, magenta 2 and yellow 4. In PclCmyPlanes the planes 80, C0 and
  // 60 give dot 0 cyan and magenta (3), dot 1 magenta and yellow (6), dot 2 yellow alone (4),
  // hence "364.".
  std::vector<std::string> art;   // page 1 from where the head starts: '.' no ink, '#' black, a digit other ink
  // With 0 pages the drawing is not looked at, so those rows hold just a placeholder ".".
  size_t pages;
  const char* problem;            // the one problem reported, or ""
  const char* error;              // part of the error, or ""
};

// The bytes of a literal, NULs included.
template <size_t N>
std::string S(const char (&bytes)[N]) {
  // The length is passed because many streams hold zero bytes, as in a column count of 01 00, and
  // a string built from the pointer alone would end at the first one. N counts the literal's
  // closing NUL, which must not reach the renderer, so one is taken off.
  return std::string(bytes, N - 1);
}

// clang-format off
const Case kCases[] = {
  {"EscK60DotsAreTwoWideAt120", Language::EscP9, 120, 72, S("\x1bK\x02\x00\x80\x01"),
   {"##..", "....", "....", "....", "....", "....", "....", "..##"}, 1, "", ""},
  {"LineFeedOfThe216thSpacingReturnsTheCarriage", Language::EscP9, 120, 72,
   S("\x1b\x33\x18\x1bL\x01\x00\x80\n\x1bL\x01\x00\x80"),
   {"#", ".", ".", ".", ".", ".", ".", ".", "#"}, 1, "", ""},
  {"EscJFeedsAtOnce", Language::EscP9, 120, 72, S("\x1bL\x01\x00\x80\x1bJ\x03\x1bL\x01\x00\x80"),
   {"#.", ".#"}, 1, "", ""},
  {"NinthPinInTheSecondByte", Language::EscP9, 120, 72, S("\x1b^\x01\x01\x00\x00\x80"),
   {".", ".", ".", ".", ".", ".", ".", ".", "#"}, 1, "", ""},
  {"HighSpeedSkipsAdjacentDots", Language::EscP9, 120, 72, S("\x1bY\x03\x00\x80\x80\x80"),
   {"#.#"}, 1, "", ""},
  {"TwentyFourDotColumns", Language::EscP24, 180, 180, S("\x1b*\x27\x01\x00\x80\x00\x01"),
   {"#", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".",
    ".", "#"}, 1, "", ""},
  {"EightDotsOnATwentyFourPinHeadAreAthirdApart", Language::EscP24, 180, 180, S("\x1bK\x01\x00\xA0"),
   {"###", "###", "###", "...", "...", "...", "###", "###", "###"}, 1, "", ""},
  {"ProprinterSpacingWaitsForEsc2", Language::Proprinter, 120, 72,
   S("\x1b\x41\x08\x1bL\x01\x00\x80\r\n\x1bL\x01\x00\x80"),
   {"#", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "#"}, 1, "", ""},
  {"ProprinterEsc2AppliesTheStoredSpacing", Language::Proprinter, 120, 72,
   S("\x1b\x41\x08\x1b\x32\x1bL\x01\x00\x80\r\n\x1bL\x01\x00\x80"),
   {"#", ".", ".", ".", ".", ".", ".", ".", "#"}, 1, "", ""},
  {"ProprinterLineFeedKeepsTheCarriage", Language::Proprinter, 120, 72,
   S("\x1b\x41\x01\x1b\x32\x1bL\x01\x00\x80\n\x1bL\x01\x00\x80"), {"#.", ".#"}, 1, "", ""},
  {"RibbonColour", Language::EscP9, 120, 72, S("\x1br\x01\x1bL\x01\x00\x80"), {"2"}, 1, "", ""},
  {"FormFeedStartsAPage", Language::EscP9, 120, 72, S("\x1bL\x01\x00\x80\f\x1bL\x01\x00\x80"), {"#"}, 2, "", ""},
  {"UnknownCommandReportedOnce", Language::EscP9, 120, 72, S("\x1bq\x1bq\x1bL\x01\x00\x80"), {"#"}, 1,
   "offset 0: command 1B 71 not understood", ""},
  {"TextIsReportedNotDrawn", Language::EscP9, 120, 72, "AB", {"."}, 0, "offset 0: text is not rendered (byte 41)", ""},
  {"EndInsideThePictureData", Language::EscP9, 120, 72, S("\x1bL\x05\x00\x80"), {"."}, 0, "", "ends inside"},
  {"UnknownBitImageModeStops", Language::EscP9, 120, 72, S("\x1b*\x09\x01\x00\xff"), {"."}, 0, "", "1B 2A 09"},
  {"TwentyFourDotModeOnANinePinHeadStops", Language::EscP9, 120, 72, S("\x1b*\x27\x01\x00\xff\xff\xff"), {"."}, 0,
   "", "not understood"},

  {"PclRow", Language::Pcl, 300, 300, "\x1b*t300R\x1b*r1A\x1b*b1W\xA0\x1b*rB", {"#.#."}, 1, "", ""},
  {"PclLowerResolutionDotsCoverTheGrid", Language::Pcl, 300, 300, "\x1b*t150R\x1b*r1A\x1b*b1W\x80",
   {"##.", "##.", "..."}, 1, "", ""},
  {"PclRunLength", Language::Pcl, 300, 300, S("\x1b*t300R\x1b*b1M\x1b*b2W\x01\x80"),
   {"#.......#......."}, 1, "", ""},
  {"PclTiffPackBitsInACombinedCommand", Language::Pcl, 300, 300, S("\x1b*t300R\x1b*b2m4W\x00\x80\xFF\x01"),
   {"#..............#.......#"}, 1, "", ""},
  {"PclDeltaRowsAndRepeatedSeed", Language::Pcl, 300, 300,
   S("\x1b*t300R\x1b*b3M\x1b*b2W\x00\x80\x1b*b2W\x00\x40\x1b*b0W"), {"#.", ".#", ".#"}, 1, "", ""},
  {"PclCmyPlanes", Language::Pcl, 300, 300,
   "\x1b*t300R\x1b*r-3U\x1b*r1A\x1b*b1V\x80\x1b*b1V\xC0\x1b*b1W\x60", {"364."}, 1, "", ""},
  {"PclRgbPlanes", Language::Pcl, 300, 300, S("\x1b*t300R\x1b*r3U\x1b*r1A\x1b*b1V\x80\x1b*b1V\x00\x1b*b1W\x00"),
   {"67777777."}, 1, "", ""},
  {"PclRasterWidthCutsTheRow", Language::Pcl, 300, 300, "\x1b*t300R\x1b*r2S\x1b*r1A\x1b*b1W\xFF", {"##."}, 1, "", ""},
  {"PclUnknownCommandReportedOnce", Language::Pcl, 300, 300, "\x1b&l0O\x1b&l0O\x1b*t300R\x1b*b1W\x80", {"#."}, 1,
   "offset 0: command ESC & l # O not understood", ""},
  {"PclResetPrintsAPageWithMarks", Language::Pcl, 300, 300, "\x1b*t300R\x1b*b1W\x80\x1b\x45\x1b*t300R\x1b*b1W\x80",
   {"#."}, 2, "", ""},
  {"PclEndInsideATransfer", Language::Pcl, 300, 300, "\x1b*b5W\x80", {"."}, 0, "", "ends inside"},
  {"PclEndInsideACommand", Language::Pcl, 300, 300, "\x1b*", {"."}, 0, "", "ends inside a command"},
  {"PclEndAfterTheGroupT", Language::Pcl, 300, 300, "\x1b*t", {"."}, 0, "", "ends inside a command"},
  {"PclEndAfterTheGroupR", Language::Pcl, 300, 300, "\x1b*r", {"."}, 0, "", "ends inside a command"},
  {"PclEndAfterTheGroupB", Language::Pcl, 300, 300, "\x1b*b", {"."}, 0, "", "ends inside a command"},
  {"PclEndInsideAValue", Language::Pcl, 300, 300, "\x1b*t30", {"."}, 0, "", "ends inside a command"},
  {"PclEndAfterAJoiningLetter", Language::Pcl, 300, 300, "\x1b*t300r", {"."}, 0, "", "ends inside a command"},
  {"PclMalformedCommand", Language::Pcl, 300, 300, "\x1b*\x01", {"."}, 0, "", "malformed"},
};
// clang-format on

class Streams : public ::testing::TestWithParam<Case> {};

// Page 1 is compared with the drawing; of later pages just the number is checked.
TEST_P(Streams, PutTheirDotsWhereThePrinterWould) {
  const Case& c = GetParam();
  const auto* bytes = reinterpret_cast<const uint8_t*>(c.stream.data());
  const pagerender::Printer printer{c.language, c.dpi, c.vdpi};
  const auto r = pagerender::RenderStream(bytes, c.stream.size(), printer, pagerender::Paper::Letter);
  // Part of the text is enough here, so wording around the searched phrase may change without
  // breaking the table.
  if (*c.error) EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  else EXPECT_EQ(r.error, "");
  // The whole list must match, so a second entry fails as well. UnknownCommandReportedOnce sends
  // ESC q twice and still expects the single entry for offset 0.
  if (*c.problem) ASSERT_EQ(r.problems, std::vector<std::string>{c.problem});
  else EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  ASSERT_EQ(r.pages.size(), c.pages);
  // Without a page, r.pages[0] below would read past the end of an empty vector.
  if (c.pages == 0) return;
  const pagerender::Page& page = r.pages[0];
  // Letter is 8.5 by 11 inches. Multiplying by 17 before halving keeps the half inch in whole
  // numbers: 120 dpi gives 1020 dots, 300 dpi gives 2550.
  EXPECT_EQ(page.width, c.dpi * 17 / 2);
  EXPECT_EQ(page.height, c.vdpi * 11);
  // The drawing's top left corner lies where the head starts, not at the corner of the sheet, so
  // each position is shifted by this offset.
  const auto [ox, oy] = printdev_test::HeadStart(printer);
  int inked = 0, expectedInk = 0;
  for (size_t y = 0; y < c.art.size(); ++y) {
    for (size_t x = 0; x < c.art[y].size(); ++x) {
      const char a = c.art[y][x];
      // '.' is 0, '#' is 7 (all three inks) and '3' becomes 3 by subtracting the character '0'.
      const int want = a == '.' ? 0 : a == '#' ? 7 : a - '0';
      expectedInk += want != 0;
      EXPECT_EQ(page.At(ox + static_cast<int>(x), oy + static_cast<int>(y)), want) << "dot " << x << ", " << y;
    }
  }
  // The loop above sees just the area of the drawing. Counting ink over the whole page catches
  // dots that landed outside it, such as a row cut too late or a feed that went too far.
  for (uint8_t d : page.dots) inked += d != 0;
  EXPECT_EQ(inked, expectedInk) << "ink outside the expected dots";
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Streams, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the 100 pages has a dot on it. At 120 by 72 dpi sixteen A4 pages take about 13 million
// dots, far from the memory limit, so the page count is what stops the stream. The pages made
// before the stop are kept.
TEST(PageRenderer, EjectsStopAtThePageLimit) {
  std::string stream;
  for (int i = 0; i < 100; ++i) stream += S("\x1bL\x01\x00\x80\f");
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                          {Language::EscP9, 120, 72}, pagerender::Paper::A4);
  EXPECT_EQ(r.pages.size(), static_cast<size_t>(pagerender::kMaxPages));
  EXPECT_NE(r.error.find("more than 16 pages"), std::string::npos) << r.error;
}

// At 1200 dots per inch a Letter page holds 135 million dots: the pages stop where
// they would need more memory than the limit, not at the page count.
TEST(PageRenderer, AFineGridKeepsFewerPages) {
  std::string stream;
  for (int i = 0; i < 4; ++i) stream += S("\x1bL\x01\x00\x80\f");
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                          {Language::EscP9, 1200, 1200}, pagerender::Paper::Letter);
  // One byte a dot: 8.5 x 1200 by 11 x 1200 is 134,640,000 bytes. Two such pages need 269,280,000,
  // just over 256 MB (268,435,456), so the division below gives one page.
  const int64_t pageBytes = int64_t{10200} * 13200;
  EXPECT_EQ(r.pages.size(), static_cast<size_t>(pagerender::kMaxPageBytes / pageBytes));
  // A page that is kept must have its dots; stopping must not leave an empty shell in the list.
  for (const auto& page : r.pages) EXPECT_FALSE(page.dots.empty());
  EXPECT_NE(r.error.find("the pages would need more than 256 MB"), std::string::npos) << r.error;
}

// One ESC J feeds at most 255/216 inch, so it takes ten to pass the 11 inches (2376/216) of the
// form.
TEST(PageRenderer, FeedingPastThePerforationStartsTheNextSheet) {
  std::string stream;
  for (int i = 0; i < 10; ++i) stream += "\x1bJ\xFF";  // 2550/216 inch, past an 11-inch form
  stream += S("\x1bL\x01\x00\x80");
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                          {Language::EscP9, 120, 72}, pagerender::Paper::Letter);
  EXPECT_EQ(r.pagesEjected, 1);
  ASSERT_EQ(r.pages.size(), 2u);
  // The sheet that was fed through blank stays in the list, with no dots stored, so that the inked
  // page is still the second one.
  EXPECT_TRUE(r.pages[0].dots.empty());
  EXPECT_FALSE(r.pages[1].dots.empty());
}

TEST(PageRenderer, A4IsNarrowerAndLongerThanLetter) {
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>("\x1b*b1W\x80"), 7,
                                          {Language::Pcl, 300, 300}, pagerender::Paper::A4);
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].width, 2480);   // 210 mm
  // 297 / 25.4 x 300 is 3507.87: the size is cut down to whole dots, not rounded to 3508.
  EXPECT_EQ(r.pages[0].height, 3507);  // 297 mm
}

// ---- the work budget: streams that go over the same dots again and again ----

// A full PCL row, then five-byte delta rows that repeat it, back at the top every
// 1,000 rows.
std::string RepeatedPclRows(size_t size) {
  std::string s = "\x1b*r1A\x1b*b8192W" + std::string(8192, '\xff') + "\x1b*b3M";
  // In delta mode a transfer of no bytes repeats the row above, so five bytes of stream ask for a
  // full row of dots. 1 << 20 bytes make room for about 208,000 such commands. The size is a lower
  // bound, as the last command is added whole.
  for (int row = 0; s.size() < size; ++row) s += row % 1000 == 999 ? "\x1b*p0Y" : "\x1b*b0W";
  return s;
}

// Lines of 60-dpi Epson columns, each printed over the last (ESC K, CR).
std::string OverprintedEpsonLines(size_t size) {
  // The column count is low byte first: E0 01 is 224 + 256 = 480 columns, 8 inches at 60 dpi. CR
  // goes back without feeding paper, so the next line falls on the same dots. At 485 bytes a line,
  // 4 << 20 bytes hold some 8,600 of them.
  const std::string line = "\x1bK\xe0\x01" + std::string(480, '\xff') + "\r";
  std::string s;
  while (s.size() < size) s += line;
  return s;
}

// The printer's grid is part of the case because one coarse dot in the stream covers many dots of
// a finer grid.
struct BudgetCase {
  const char* name;
  std::string stream;
  pagerender::Printer printer;
};

// clang-format off
const BudgetCase kOverBudget[] = {
  {"PclRowsRepeatedAt300Dpi",     RepeatedPclRows(1 << 20),        {Language::Pcl, 300, 300}},
  {"PclRowsRepeatedAt1200Dpi",    RepeatedPclRows(1 << 20),        {Language::Pcl, 1200, 1200}},
  {"EpsonLinesOverprintedAt1200", OverprintedEpsonLines(4 << 20),  {Language::EscP9, 1200, 1200}},
  {"Epson24LinesOverprinted",     OverprintedEpsonLines(4 << 20),  {Language::EscP24, 1200, 1200}},
};
// clang-format on

class OverBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(OverBudget, StopsWithTheLimitNamedAndKeepsNoPage) {
  const BudgetCase& c = GetParam();
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(c.stream.data()), c.stream.size(),
                                          c.printer, pagerender::Paper::Letter);
  EXPECT_TRUE(r.overLimit);
  // Unlike the page and memory limits above, which keep the pages already made, going over the
  // budget drops them all.
  EXPECT_TRUE(r.pages.empty());
  EXPECT_NE(r.error.find("a budget of 256M dots"), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Streams, OverBudget, ::testing::ValuesIn(kOverBudget),
                         [](const auto& info) { return std::string(info.param.name); });

// A page inked all over once, at the finest grid, is well inside the budget.
TEST(PageRenderer, AFullPageAtTheFinestGridIsWithinTheBudget) {
  std::string stream = "\x1b*t600R\x1b*r1A";
  // 638 bytes are 5104 dots, enough for the 5100 that 8.5 inches take at 600 dpi.
  const std::string row = "\x1b*b638W" + std::string(638, '\xff');
  // 6600 rows are 11 inches at 600 dpi. Each dot covers 2 by 2 of the 1200-dpi grid, so the page
  // costs at most about 135 million dots.
  for (int y = 0; y < 6600; ++y) stream += row;
  const auto r = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                          {Language::Pcl, 1200, 1200}, pagerender::Paper::Letter);
  EXPECT_FALSE(r.overLimit) << r.error;
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].At(5000, 6000), pagerender::ink::black);
}

TEST(PageRenderer, ResolutionOutsideTheRangeIsRefused) {
  // 1200 is accepted in the tests above, so 1201 is the first value past the upper end. The stream
  // is empty, which leaves the resolution as the one reason for an error.
  for (int dpi : {0, -5, 1201}) {
    const auto r = pagerender::RenderStream(nullptr, 0, {Language::Pcl, dpi, 300}, pagerender::Paper::Letter);
    EXPECT_NE(r.error, "") << dpi;
    EXPECT_TRUE(r.pages.empty());
  }
}

}  // namespace
