// The main program's VELTRAND.PRT: the first-start file byte for byte, a file
// read and left as it is, and a short file at start-up (a message, the
// defaults, the file rewritten).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/host/headless/headless.h"
#include "tests/support/print_fixture.h"

namespace {

using printtest::ProgramTest;

// Checks how the program creates, keeps and replaces its printer settings file by comparing whole
// files byte for byte. FirstStartBytes builds the expected default file by hand, so the encoder is
// tested against an independent copy. The ProgramTest cases place files first, call Run, which
// reads or writes the settings, and then look at the file, the loaded settings or the logged
// texts.
std::vector<uint8_t> FirstStartBytes() {
  std::vector<uint8_t> bytes = {13};
  for (char c : std::string("Epson FX - 80")) bytes.push_back(static_cast<uint8_t>(c));
  bytes.resize(26, 0);
  // The record number takes two bytes, low byte first, then come the length 4 and the port text:
  // 26 + 2 + 1 + 4 = 33 bytes.
  for (int b : {1, 0, 4, int('L'), int('P'), int('T'), int('1')}) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

TEST(PrinterSettingsFile, FirstStartWritesTheDefaultsByteForByte) {
  ASSERT_EQ(FirstStartBytes().size(), 33u);
  EXPECT_EQ(printerfiles::EncodePrinterSettings(printing::DefaultPrinterSettings()), FirstStartBytes());
}

TEST_F(ProgramTest, AMissingFileIsCreatedWithTheDefaults) {
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), FirstStartBytes());
  EXPECT_FALSE(LoggedText("VELTRAND.PRT IS DAMAGED."));
}

TEST_F(ProgramTest, TheDefaultRecordIsWhereTheTableHoldsTheDefaultPrinter) {
  std::vector<uint8_t> table(3 * 444, 0);
  for (size_t record = 0; record < 3; ++record) {
    // Records count from 1 in the settings, so index 1 here is record 2.
    const std::string name = record == 1 ? "Epson FX - 80" : "ANOTHER PRINTER";
    std::copy(name.begin(), name.end(), table.begin() + static_cast<long>(record * 444));
  }
  WriteFile("VELTRAND.PDT", table);
  ASSERT_EQ(Run(), -1);
  std::vector<uint8_t> expected = FirstStartBytes();
  // Byte 26 is the low byte of the record number; the other 32 bytes stay at their defaults.
  expected[26] = 2;
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), expected);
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
