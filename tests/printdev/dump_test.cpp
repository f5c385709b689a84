// The dump layouts: line counts and widths, trimming, padding, partial bytes,
// colour planes, scaling, the progress stop, the checks before a dump, the byte
// transformations and the turned layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/printdev.h"
#include "printdev/state.h"
#include "tests/support/case_name.h"
#include "tests/support/record_builder.h"

using namespace printdev;
using namespace printdev_test;

namespace {

// W of every line, recorded by the progress routine after each line.
std::vector<int> widths;
// Line numbers start at 1, so 0 lets the dump run to its end.
int stopAtLine = 0;

// A result other than 0 stops the dump. The width is stored first, so the line that stops it is
// counted too.
int RecordWidth(int lineIndex, int lineCount) {
  (void)lineCount;
  widths.push_back(state.lineBytes);
  return lineIndex == stopAtLine ? 1 : 0;
}

// Starts the library on one record with its sequences marked so the tests can
// count them: seq 2 "[", seq 3 "]", seq 5 "|". Progress records W.
void Start(RecordSpec spec) {
  // Start also clears the stop line and the widths, so a test makes its own settings after calling
  // it.
  StartWithRecords(BuildRecord(spec));
  widths.clear();
  stopAtLine = 0;
  SetProgressFunction(RecordWidth);
}

// The two brackets stand once around a whole dump, which is why the size checks add 2 and the
// first data byte is sent[1].
RecordSpec EightPin() {
  RecordSpec spec;
  spec.sequences[2] = "[";
  spec.sequences[3] = "]";
  return spec;
}

// Counts over everything sent, sequences included, so it suits only byte values that cannot occur
// in both.
size_t Count(uint8_t byte) { return static_cast<size_t>(std::count(sent.begin(), sent.end(), byte)); }

TEST(ColumnLayout, EightPinScreenHas60BandsTrimmedAfterTheLastInk) {
  Start(EightPin());
  SelectPatternSet(0);  // colour 0 blank, others solid
  picture.Reset(640, 480, 0);
  picture.Fill(10, 0, 99, 3, 15);  // last ink of band 1 in column 99
  ASSERT_TRUE(DumpRegion(0, 0, 639, 479));
  ASSERT_EQ(widths.size(), 60u);
  EXPECT_EQ(state.lineCount, 60);
  EXPECT_EQ(widths[0], 101);  // one margin column after the last ink
  EXPECT_EQ(widths[1], 2);    // a blank band: column 0 and its margin
  EXPECT_EQ(sent.front(), '[');
  EXPECT_EQ(sent.back(), ']');
  // The brackets, the 101 columns of band 1 and two columns for each of the 59 blank bands: 221
  // bytes.
  EXPECT_EQ(sent.size(), 2u + 101 + 59 * 2);
  // Band 1: columns 10..99 hold rows 0..3 (the top four pins), the rest is blank.
  EXPECT_EQ(sent[1 + 9], 0x00);
  // The top pin is the high bit, so rows 0 to 3 give 1111 0000.
  EXPECT_EQ(sent[1 + 10], 0xF0);
  EXPECT_EQ(sent[1 + 99], 0xF0);
  EXPECT_EQ(sent[1 + 100], 0x00);
}

TEST(ColumnLayout, InkInTheLastColumnKeepsTheWholeWidth) {
  Start(EightPin());
  picture.Reset(640, 480, 0);
  picture.Set(639, 5, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 639, 479));
  // A margin column after column 639 would make 641, but the width stops at the region's edge.
  EXPECT_EQ(widths[0], 640);
}

TEST(ColumnLayout, TwentyFourPinsSendThreeBytesAColumnIn20Bands) {
  RecordSpec spec = EightPin();
  spec.pinsPerPass = 24;
  spec.headBits = 24;
  Start(spec);
  picture.Reset(640, 480, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 639, 479));
  ASSERT_EQ(widths.size(), 20u);
  // The width counts bytes, not columns: 24 pins take three bytes, so 640 columns make 1920.
  for (int w : widths) EXPECT_EQ(w, 3 * 640);
  EXPECT_EQ(sent.size(), 2u + 20 * 3 * 640);
  EXPECT_EQ(Count(0xFF), 20u * 3 * 640);
}

// The pins of a column are cut into groups of bits, and the column is filled up to head. With 24
// pins, head 32 and 8 bits, that is three data bytes and one zero byte.
struct PackCase {
  const char* what;
  uint8_t bits, pins, head;
  std::vector<uint8_t> column;  // bytes sent for one solid column
};

class ColumnPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(ColumnPacking, SolidColumnBytes) {
  RecordSpec spec = EightPin();
  spec.bitsPerByte = GetParam().bits;
  spec.pinsPerPass = GetParam().pins;
  spec.headBits = GetParam().head;
  Start(spec);
  // 40 rows are more than the tallest pass of 24, so the first band is solid in every case.
  picture.Reset(8, 40, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 7, 39));
  ASSERT_FALSE(widths.empty());
  // Ink in the last column rules out trimming, so all 8 columns count: 4 bytes a column give 32.
  EXPECT_EQ(widths[0], static_cast<int>(8 * GetParam().column.size()));
  const std::vector<uint8_t> first(sent.begin() + 1, sent.begin() + 1 + GetParam().column.size());
  // With 6 bits a byte, eight pins split into six and two: 0x3F is full, and 0x30 holds the last
  // two at the top of the six bits used.
  EXPECT_EQ(first, GetParam().column);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, ColumnPacking, ::testing::Values(
  PackCase{"8 pins, head 16: data then zero", 8, 8,  16, {0xFF, 0x00}},
  PackCase{"6 bits a byte, 8 pins",           6, 8,  8,  {0x3F, 0x30}},
  PackCase{"9 pins, head 16",                 8, 9,  16, {0xFF, 0x80}},
  PackCase{"24 pins, head 32",                8, 24, 32, {0xFF, 0xFF, 0xFF, 0x00}},
  PackCase{"7 bits, 7 pins",                  7, 7,  7,  {0x7F}}),
  support::NamedBy<&PackCase::what>);
// clang-format on

TEST(ColumnLayout, RowsBelowTheWindowGiveNoInk) {
  Start(EightPin());
  picture.Reset(8, 12, 15);  // the second band has 4 rows, 4 pins blank
  ASSERT_TRUE(DumpRegion(0, 0, 7, 11));
  ASSERT_EQ(widths.size(), 2u);
  // Index 9 follows the bracket and the eight bytes of band 1. Rows 8 to 11 set the top four pins,
  // and the pins past the region stay blank.
  EXPECT_EQ(sent[1 + 8], 0xF0);
}

// With one pin a pass each line is a single row, and a byte holds eight dots side by side. The
// mode letter decides about trimming and colour planes.
RecordSpec RowRecord(uint8_t mode) {
  RecordSpec spec;
  spec.mode = mode;
  spec.pinsPerPass = 1;
  spec.sequences[2] = "[";
  spec.sequences[3] = "]";
  return spec;
}

TEST(RowLayout, LineEndsAtItsLastInkUnlessModeIsF) {
  for (uint8_t mode : {'P', 'p', 'H', 'h', 'f', 'F'}) {
    Start(RowRecord(mode));
    picture.Reset(640, 4, 0);
    picture.Fill(0, 1, 200, 1, 15);  // row 1: last ink in column 200
    ASSERT_TRUE(DumpRegion(0, 0, 639, 3));
    ASSERT_EQ(widths.size(), 4u);
    if (mode == 'F') {
      EXPECT_EQ(widths[1], 80) << mode;
      EXPECT_EQ(widths[0], 80) << mode;
    } else {
      // Column 200 lies in byte 25, counted from 0, so 26 bytes are kept.
      EXPECT_EQ(widths[1], 200 / 8 + 1) << mode;
      EXPECT_EQ(widths[0], 1) << mode;  // a blank row keeps one byte
    }
  }
}

TEST(RowLayout, PartialByteHoldsItsDotsInTheHighBits) {
  Start(RowRecord('F'));
  picture.Reset(11, 2, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 10, 1));
  // Eleven dots fill one byte and three bits of the next, 1110 0000 = 0xE0; the unused low bits
  // are zero.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0xFF, 0xE0, 0xFF, 0xE0, ']'}));
}

// Colour 5 is binary 0101 and colour 10 is 1010, so the two halves of the row share no plane.
// Sequence 4 runs before each plane, sequence 5 once after the whole row.
TEST(ColourRows, FourPlanesARowEachAfterSequence4) {
  RecordSpec spec = RowRecord('C');
  spec.sequences[4] = "{<B>}";
  spec.sequences[5] = "|";
  Start(spec);
  picture.Reset(16, 2, 0);
  picture.Fill(0, 0, 7, 0, 5);    // planes 0 and 2
  picture.Fill(8, 0, 15, 0, 10);  // planes 1 and 3
  ASSERT_TRUE(DumpRegion(0, 0, 15, 1));
  const std::vector<uint8_t> row0 = {'{', '4', '}', 0xFF, 0x00, '{', '4', '}', 0x00, 0xFF,
                                     '{', '4', '}', 0xFF, 0x00, '{', '4', '}', 0x00, 0xFF, '|'};
  ASSERT_GE(sent.size(), 1 + row0.size());
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 1, sent.begin() + 1 + row0.size()), row0);
  // The width is that of one plane, two bytes for 16 dots, and progress is reported once a row,
  // not once a plane.
  EXPECT_EQ(widths, (std::vector<int>{2, 2}));
  EXPECT_EQ(Count('|'), 2u);
}

TEST(ColourRows, PlaneCountAndColourMapChooseThePlanes) {
  RecordSpec spec = RowRecord('c');
  spec.sequences[4] = "#";
  Start(spec);
  SetPlaneCount(1);
  // The map starts at zero, so every colour but 3 loses its plane bits.
  std::array<uint16_t, 16> map{};
  map[3] = 1;
  SetColourMap(map);
  picture.Reset(8, 2, 3);
  picture.Set(0, 0, 4);
  sent.clear();
  ASSERT_TRUE(DumpRegion(0, 0, 7, 1));
  // Colour 3 maps to 1 and inks the single plane, while colour 4 maps to 0. The first dot of row 0
  // is therefore blank, 0x7F, and row 1 is solid.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', '#', 0x7F, '#', 0xFF, ']'}));
}

TEST(Scale, DoubleScaleDoublesTheBandsAndTooSmallIsRaised) {
  Start(EightPin());
  picture.Reset(640, 480, 15);
  // A scale of 1000 is one to one. At 2000 the 480 rows become 960, which is 120 bands of eight
  // pins.
  SetScale(2000, 2000);
  ASSERT_TRUE(DumpRegion(0, 0, 639, 479));
  EXPECT_EQ(widths.size(), 120u);
  EXPECT_EQ(widths[0], 1279);  // printer columns 0..1278 of source columns 0..639
  // Values out of range are moved to the nearest limit, 100 or 10000, instead of being refused.
  SetScale(50, 20000);
  EXPECT_EQ(state.scaleX, 100);
  EXPECT_EQ(state.scaleY, 10000);
}

// A stop by the progress routine counts as a proper end: of the ten bands three are sent, the
// closing sequence follows and the dump returns true. Errors end it differently, without that
// sequence.
TEST(Progress, StopOnLine3EndsWithSequence3AndSucceeds) {
  Start(EightPin());
  picture.Reset(64, 80, 15);
  stopAtLine = 3;
  EXPECT_TRUE(DumpRegion(0, 0, 63, 79));
  EXPECT_EQ(widths.size(), 3u);
  EXPECT_EQ(sent.back(), ']');
  EXPECT_EQ(state.lineIndex, 3);
}

TEST(Progress, PositionYGrowsByTheLineAdvance) {
  Start(EightPin());  // 8 pins x 216 units / 72 dpi = 24 units a band
  picture.Reset(16, 32, 0);
  SetPosition(5, 10);
  ASSERT_TRUE(DumpRegion(0, 0, 15, 31));
  EXPECT_EQ(state.lineAdvance, 24);
  // Four bands of 24 units move Y from 10 to 106; X stays where it was set.
  EXPECT_EQ(GetPositionY(), 10 + 4 * 24);
  EXPECT_EQ(GetPositionX(), 5);
}

// Each step removes the cause of the previous refusal, so the next check in line is the one that
// answers: device, open printer, region, pixel source.
TEST(Checks, CodesComeInTheirOrder) {
  InitPrinterLibrary(nullptr, {}, {}, "VOVO.PDT");
  EXPECT_FALSE(DumpRegion(0, 0, 10, 10));
  EXPECT_EQ(GetStatus(), NoDeviceRegistered);  // 8 even though the printer is closed
  Start(EightPin());
  picture.Reset(16, 16, 0);
  ClosePrinter(0);
  // The status is cleared before each attempt, so that the code read afterwards belongs to that
  // attempt.
  ClearStatus();
  EXPECT_FALSE(DumpRegion(0, 0, 10, 10));
  EXPECT_EQ(GetStatus(), PrinterNotOpen);
  Start(EightPin());
  // Equal corners are refused as well as reversed ones, so a region needs at least two columns and
  // two rows.
  for (auto r : {std::array<int, 4>{5, 0, 5, 10}, {0, 5, 10, 5}, {10, 0, 5, 10}, {-1, 0, 5, 5}, {0, 0, 40000, 5}}) {
    ClearStatus();
    EXPECT_FALSE(DumpRegion(r[0], r[1], r[2], r[3]));
    EXPECT_EQ(GetStatus(), ValueNotUsable);
  }
  InitPrinterLibrary(nullptr, {}, {}, "VOVO.PDT");
  static std::vector<uint8_t> table;
  table = BuildRecord(EightPin());
  UseMemoryTable(table.data(), 1);
  ports::Simulate("LPT1", 0x90);
  SetOutputFunction(CaptureByte);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  EXPECT_FALSE(DumpRegion(0, 0, 10, 10));
  EXPECT_EQ(GetStatus(), NoGetPixelFunction);
  // The same region succeeds once a pixel function is set, which shows that nothing else was in
  // the way.
  ClearStatus();
  SetGetPixelFunction(PicturePixel);
  EXPECT_TRUE(DumpRegion(0, 0, 10, 10));
}

TEST(Checks, PortErrorDuringTheDumpStopsItWithoutSequence3) {
  RecordSpec spec = EightPin();
  StartWithRecords(BuildRecord(spec));
  RestoreOutputFunction();  // through the buffer and the port this time
  ClosePrinter(0);
  ports::Simulate("LPT1", 0x90);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  // A band of 64 bytes is larger than this buffer, so bytes must reach the port, and its error,
  // during the dump.
  SetBufferSize(16);
  picture.Reset(64, 64, 15);
  // Set only after OpenPrinter, which has to succeed with the port still ready.
  ports::SetSimulatedStatus("LPT1", 0x20);  // out of paper from now on
  EXPECT_FALSE(DumpRegion(0, 0, 63, 63));
  EXPECT_EQ(GetStatus(), PrinterOutOfPaper);
  EXPECT_NE(ports::SimulatedOutput("LPT1").back(), ']');
}

TEST(Checks, AFailingLineSequenceEndsTheDump) {
  RecordSpec spec = EightPin();
  // This sequence sends the line number as one byte, so 255 is the last line it can express.
  spec.sequences[4] = "<IB>";
  Start(spec);
  picture.Reset(16, 16, 15);
  state.lineIndex = 0;
  EXPECT_TRUE(RunSequence(4));
  EXPECT_TRUE(DumpRegion(0, 0, 15, 15));  // lines 1 and 2 fit in one byte
  picture.Reset(16, 8 * 300, 15);
  sent.clear();
  EXPECT_FALSE(DumpRegion(0, 0, 15, 8 * 300 - 1));  // line 256 does not
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  EXPECT_NE(sent.back(), ']');
}

struct TransformCase {
  const char* what;
  uint8_t reverse, shift, orMask, add, doubled;
  uint8_t in;
  std::vector<uint8_t> out;
};

class Transforms : public ::testing::TestWithParam<TransformCase> {};

// SendGraphicsByte is called directly, without a dump, so each case shows the steps alone: shift,
// mirror, add, or, double. The values tell the order: 0x81 shifted is 0x02 and mirrored 0x40,
// while mirroring first would give 0x02. Likewise 1 + 1 = 2, or 1, is 3; the or first would give
// 2.
TEST_P(Transforms, RunShiftMirrorAddOrDouble) {
  RecordSpec spec;
  spec.reverseBits = GetParam().reverse;
  spec.shiftLeft = GetParam().shift;
  spec.orMask = GetParam().orMask;
  spec.addValue = GetParam().add;
  spec.doubledByte = GetParam().doubled;
  StartWithRecords(BuildRecord(spec));
  SendGraphicsByte(GetParam().in);
  EXPECT_EQ(sent, GetParam().out);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Order, Transforms, ::testing::Values(
  TransformCase{"shift then mirror",    1, 1, 0,    0,    0,    0x81, {0x40}},
  TransformCase{"mirror",               1, 0, 0,    0,    0,    0x01, {0x80}},
  TransformCase{"shift out of range",   0, 9, 0,    0,    0,    0xFF, {0x00}},
  TransformCase{"add wraps",            0, 0, 0,    0x10, 0,    0xF8, {0x08}},
  TransformCase{"add then or",          0, 0, 0x01, 0x01, 0,    0x01, {0x03}},
  TransformCase{"or then double",       0, 0, 0x80, 0,    0x81, 0x01, {0x81, 0x81}},
  TransformCase{"double only equal",    0, 0, 0,    0,    0x1B, 0x1A, {0x1A}},
  TransformCase{"none",                 0, 0, 0,    0,    0,    0x5A, {0x5A}}),
  support::NamedBy<&TransformCase::what>);
// clang-format on

TEST(Turned, RowLayoutPrintsColumnsFromTheBottomUp) {
  Start(RowRecord('F'));
  SetOrientation(1);
  picture.Reset(2, 8, 0);
  picture.Set(0, 7, 15);  // bottom of column 0
  picture.Set(1, 0, 15);  // top of column 1
  ASSERT_TRUE(DumpRegion(0, 0, 1, 7));
  // Turned, a line is one picture column read upwards. Row 7 comes first and gives the high bit,
  // 0x80; row 0 comes last and gives 0x01.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0x80, 0x01, ']'}));
}

TEST(Turned, RowLayoutTrimsAboveTheTopInk) {
  Start(RowRecord('P'));
  SetOrientation(1);
  picture.Reset(2, 16, 0);
  picture.Set(0, 15, 15);
  picture.Set(1, 10, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 1, 15));
  // Column 0 runs from row 15 to 14 (one row above its top ink), column 1 to row 9.
  EXPECT_EQ(widths, (std::vector<int>{1, 1}));
  // In column 1, row 10 is the sixth dot counted from row 15, hence 0x04. Untrimmed, the 16 rows
  // would take two bytes.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0x80, 0x04, ']'}));
}

TEST(Turned, ColumnLayoutBandsRunAcrossTheColumns) {
  Start(EightPin());
  SetOrientation(1);
  picture.Reset(10, 2, 0);
  picture.Fill(0, 1, 9, 1, 15);  // the bottom row
  ASSERT_TRUE(DumpRegion(0, 0, 9, 1));
  ASSERT_EQ(widths.size(), 2u);  // columns 0..7 and 8..9
  // The pins now lie across picture columns and each band moves upwards: first the inked bottom
  // row, then the blank row as margin. The second band has only two columns, so its byte is 0xC0.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0xFF, 0x00, 0xC0, 0x00, ']'}));
}

TEST(Turned, ColourLayoutSendsPlanesOfColumns) {
  RecordSpec spec = RowRecord('C');
  spec.sequences[4] = "#";
  Start(spec);
  SetOrientation(1);
  picture.Reset(2, 8, 1);
  ASSERT_TRUE(DumpRegion(0, 0, 1, 7));
  // Colour 1 has only plane 0, so each column sends one full plane and three empty ones.
  const std::vector<uint8_t> column = {'#', 0xFF, '#', 0x00, '#', 0x00, '#', 0x00};
  std::vector<uint8_t> want = {'['};
  want.insert(want.end(), column.begin(), column.end());
  want.insert(want.end(), column.begin(), column.end());
  want.push_back(']');
  EXPECT_EQ(sent, want);
}

TEST(Sources, BitmapAndPlanesAreReadInsideTheirBounds) {
  Start(RowRecord('F'));
  ClearGetPixelFunction();
  const uint8_t bitmap[] = {0xA5, 0x80, 0x5A, 0x00};  // 9 pixels wide, 2 bytes a row
  ASSERT_TRUE(DumpBitmap(bitmap, 2, 9, 2));
  // The ninth pixel of a row is the high bit of its second byte: set in 0x80, clear in 0x00.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0xA5, 0x80, 0x5A, 0x00, ']'}));
  sent.clear();
  EXPECT_FALSE(DumpBitmap(bitmap, 2, 9, 1));
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  ClearStatus();
  const uint8_t plane0row[] = {0xF0}, plane1row[] = {0x3C};
  // The planes are reached by plane, then row, then byte; both rows point at the same data, so the
  // two lines come out equal.
  const uint8_t* rows0[] = {plane0row, plane0row};
  const uint8_t* rows1[] = {plane1row, plane1row};
  const uint8_t* const* planes[] = {rows0, rows1};
  SetSingleColour(1, 2);  // only colour 2 (plane 0 set, plane 1 clear) is ink
  ASSERT_TRUE(DumpPlanes(planes, 2, 0, 0, 7, 1));
  // Plane 0 is the high bit of the colour here. Across the row, pairs of pixels have colours 2, 3,
  // 1 and 0, so only the first two dots print: 0xC0.
  EXPECT_EQ(sent, (std::vector<uint8_t>{'[', 0xC0, 0xC0, ']'}));
  EXPECT_FALSE(state.callerGetPixelSet);  // restored
}

TEST(Settings, PatternSetsAndResetOptions) {
  Start(EightPin());
  SelectPatternSet(1);
  EXPECT_EQ(state.patternTable[0][0], 0xFF);
  EXPECT_EQ(state.patternTable[7][3], 0x00);
  SelectPatternSet(2);
  EXPECT_EQ(state.patternTable[10][0], 0x81);
  SelectPatternSet(4);
  EXPECT_EQ(state.patternTable[5][3], 0xFF);
  // Set 3 changes the stored kind but not the patterns, so colour 5 stays solid from set 4.
  SelectPatternSet(3);  // kept only
  EXPECT_EQ(state.patternSetKind, 3);
  EXPECT_EQ(state.patternTable[5][3], 0xFF);
  // With 0 as the first argument the named colour is blank and colour 3 prints; with 1, as in the
  // planes test, only the named colour prints.
  SetSingleColour(0, 4);
  EXPECT_EQ(state.patternTable[4][0], 0x00);
  EXPECT_EQ(state.patternTable[3][0], 0xFF);
  EnableEnhancement(9, 16);  // out of range: only the flag changes
  EXPECT_TRUE(state.enhance);
  EXPECT_EQ(state.enhanceDivisor, 4);
  EXPECT_EQ(state.enhanceColour, 15);
  SetResolution(300, 150);
  SetOrientation(1);
  // The options return to fixed defaults and the record's own values, not to what was set before:
  // the divisor becomes 5 although it was 4.
  ResetOptions();
  EXPECT_EQ(state.orientation, 0);
  EXPECT_FALSE(state.enhance);
  EXPECT_EQ(state.enhanceDivisor, 5);
  EXPECT_EQ(GetResolutionH(), 120);
  EXPECT_EQ(GetResolutionV(), 72);
  EXPECT_EQ(state.patternTable[0][0], 0x00);
  EXPECT_EQ(GetHorizontalUnits(), 120);
  EXPECT_EQ(GetVerticalUnits(), 216);
}

TEST(Enhancement, FillsADotSurroundedByTheColour) {
  Start(RowRecord('F'));
  SelectPatternSet(0);
  picture.Reset(8, 3, 15);
  picture.Set(3, 1, 0);  // a blank hole in the middle row
  ASSERT_TRUE(DumpRegion(0, 0, 7, 2));
  // Index 2 is the middle row, after the bracket and row 0. The hole in column 3 clears bit 0x10,
  // leaving 0xEF.
  EXPECT_EQ(sent[2], 0xEF);
  // Without this the second dump would be appended and index 2 would still show the first one.
  sent.clear();
  EnableEnhancement(8, 15);
  ASSERT_TRUE(DumpRegion(0, 0, 7, 2));
  EXPECT_EQ(sent[2], 0xFF);
}

}  // namespace
