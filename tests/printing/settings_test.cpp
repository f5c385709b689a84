// VELTRAND.PRT: the first-start file byte for byte, the reader on short, long
// and odd buffers, a round trip that keeps the bytes past the texts, and a
// short file at start-up (a message, the defaults, the file rewritten).
#include <gtest/gtest.h>

#include "platform/host/headless/headless.h"
#include "print_fixture.h"

namespace {

using printtest::ProgramTest;

std::vector<uint8_t> FirstStartBytes() {
  std::vector<uint8_t> bytes = {13};
  for (char c : std::string("Epson FX - 80")) bytes.push_back(static_cast<uint8_t>(c));
  bytes.resize(26, 0);
  for (int b : {1, 0, 4, int('L'), int('P'), int('T'), int('1')}) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

TEST(PrinterSettingsFile, FirstStartWritesTheDefaultsByteForByte) {
  ASSERT_EQ(FirstStartBytes().size(), 33u);
  EXPECT_EQ(printing::EncodePrinterSettings(printing::DefaultPrinterSettings()), FirstStartBytes());
}

struct DecodeCase {
  const char* name;
  size_t size;    // bytes of the buffer
  bool decodes;
};

class DecodeSizes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeSizes, NeedAtLeast33BytesAndIgnoreTheRest) {
  std::vector<uint8_t> bytes = printtest::SettingsFile("HP DeskJet 150 dpi", 6, "COM2");
  bytes.resize(GetParam().size, 0xEE);
  const auto settings = printing::DecodePrinterSettings(bytes.data(), bytes.size());
  ASSERT_EQ(settings.has_value(), GetParam().decodes);
  if (settings) {
    EXPECT_EQ(settings->printerName.Text(), "HP DeskJet 150 dpi");
    EXPECT_EQ(settings->recordNumber, 6);
    EXPECT_EQ(settings->portText.Text(), "COM2");
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, DecodeSizes, ::testing::Values(
  DecodeCase{"empty",       0,  false},
  DecodeCase{"name_only",   26, false},
  DecodeCase{"one_short",   32, false},
  DecodeCase{"exact",       33, true},
  DecodeCase{"longer",      500, true}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PrinterSettingsFile, LengthBytesPastTheirFieldCountAsTheField) {
  std::vector<uint8_t> bytes(33, 'A');
  bytes[0] = 200;
  bytes[28] = 9;
  const auto settings = printing::DecodePrinterSettings(bytes.data(), bytes.size());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->printerName.Text(), std::string(25, 'A'));
  EXPECT_EQ(settings->portText.Text(), "AAAA");
}

TEST(PrinterSettingsFile, RoundTripKeepsEveryByteAndANegativeRecord) {
  std::vector<uint8_t> bytes(33);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  bytes[0] = 5;
  bytes[26] = 0xFE;
  bytes[27] = 0xFF;
  bytes[28] = 2;
  const auto settings = printing::DecodePrinterSettings(bytes.data(), bytes.size());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->recordNumber, -2);
  EXPECT_EQ(printing::EncodePrinterSettings(*settings), bytes);
}

TEST(PrinterSettingsFile, AssigningAShorterNameKeepsTheBytesPastIt) {
  printing::PascalText<25> name;
  name.Assign("ABCDEFGHIJ");
  name.Assign("XY");
  EXPECT_EQ(name.Text(), "XY");
  EXPECT_EQ(name.bytes[3], 'C');
}

TEST_F(ProgramTest, AMissingFileIsCreatedWithTheDefaults) {
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), FirstStartBytes());
  EXPECT_FALSE(LoggedText("VELTRAND.PRT IS DAMAGED."));
}

TEST_F(ProgramTest, AnExistingFileIsReadAndLeftAsItIs) {
  const std::vector<uint8_t> file = printtest::SettingsFile("IBM Proprinter", 3, "LPT2");
  WriteFile("VELTRAND.PRT", file);
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(printing::state.settings.printerName.Text(), "IBM Proprinter");
  EXPECT_EQ(printing::state.settings.recordNumber, 3);
  EXPECT_EQ(printing::state.settings.portText.Text(), "LPT2");
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), file);
}

TEST_F(ProgramTest, AShortFileIsReportedThenReplacedByTheDefaults) {
  WriteFile("VELTRAND.PRT", {13, 'E', 'p', 's', 'o', 'n'});
  headless::QueueChar('x');  // closes the message; the LIST screen follows
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("VELTRAND.PRT IS DAMAGED."));
  EXPECT_TRUE(LoggedText("DEFAULT PRINTER SETTINGS ARE USED."));
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), FirstStartBytes());
  EXPECT_TRUE(LoggedText("LIST F1"));
}

}  // namespace
