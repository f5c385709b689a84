// The codecs of VELTRAND.PRT and of the printer names of VELTRAND.PDT: the layout
// byte for byte, both ways of writing past a text, short, long and odd files, and
// the length-prefixed strings they are made of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/printer_names.h"
#include "data/printer_settings.h"

namespace {

using printerfiles::DecodePrinterSettings;
using printerfiles::EncodePrinterSettings;
using printerfiles::PrinterSettings;
using printerfiles::Tail;

// A file whose every byte differs from its neighbours: name length 5, record -2,
// port length 2.
std::vector<uint8_t> OddFile() {
  std::vector<uint8_t> bytes(33);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  bytes[0] = 5;
  bytes[26] = 0xFE;
  bytes[27] = 0xFF;
  bytes[28] = 2;
  bytes[29] = 'C';  // the port text is printable; the bytes past it may be anything
  bytes[30] = 'O';
  return bytes;
}

TEST(PrinterSettingsCodec, APortTextWithAnythingButPrintableCharactersIsDamaged) {
  struct Case {
    std::vector<uint8_t> port;  // the 5 bytes of the port field
    bool usable;
  };
  const Case cases[] = {
      {{4, 'L', 'P', 'T', '1'}, true},
      {{4, 'L', 'P', 'T', '\n'}, false},     // a newline, as in a link to a text file
      {{3, 'A', 0x00, 'B', 0x07}, false},    // a NUL inside the text
      {{2, 'L', 'P', 0x01, 0x02}, true},     // past the length the bytes do not count
      {{4, 'C', 'O', 'M', 0x7F}, false},     // DEL
      {{9, 'L', 'P', 'T', 0xC3}, false},     // a length past the field counts as the field
      {{0, 0x00, 0x00, 0x00, 0x00}, true},
  };
  for (const Case& c : cases) {
    PrinterSettings settings;
    settings.portText.Assign("LPT1");
    std::vector<uint8_t> bytes = EncodePrinterSettings(settings);
    std::copy(c.port.begin(), c.port.end(), bytes.begin() + 28);
    EXPECT_EQ(DecodePrinterSettings(bytes.data(), bytes.size()).has_value(), c.usable)
        << static_cast<int>(c.port[0]) << " " << static_cast<int>(c.port[4]);
  }
}

TEST(PrinterSettingsCodec, FieldsSitAtTheirOffsets) {
  PrinterSettings settings;
  settings.printerName.Assign("IBM Proprinter");
  settings.recordNumber = 0x1234;
  settings.portText.Assign("COM2");
  std::vector<uint8_t> expected(33, 0);
  expected[0] = 14;
  std::copy_n("IBM Proprinter", 14, expected.begin() + 1);
  expected[26] = 0x34;
  expected[27] = 0x12;
  expected[28] = 4;
  std::copy_n("COM2", 4, expected.begin() + 29);
  EXPECT_EQ(EncodePrinterSettings(settings), expected);
  EXPECT_EQ(EncodePrinterSettings(settings, Tail::zeros), expected);
}

TEST(PrinterSettingsCodec, RoundTripKeepsEveryByteOrZerosTheTails) {
  const std::vector<uint8_t> bytes = OddFile();
  const auto settings = DecodePrinterSettings(bytes.data(), bytes.size());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->recordNumber, -2);
  EXPECT_EQ(EncodePrinterSettings(*settings), bytes);

  std::vector<uint8_t> zeroed = bytes;
  std::fill(zeroed.begin() + 1 + 5, zeroed.begin() + 26, 0);
  std::fill(zeroed.begin() + 29 + 2, zeroed.end(), 0);
  EXPECT_EQ(EncodePrinterSettings(*settings, Tail::zeros), zeroed);
}

struct DecodeCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool decodes;
  std::string printerName;  // when it decodes
  std::string portText;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> Resized(std::vector<uint8_t> bytes, size_t size, uint8_t fill) {
  bytes.resize(size, fill);
  return bytes;
}

std::vector<uint8_t> LengthsTooBig() {
  std::vector<uint8_t> bytes(33, 'A');
  bytes[0] = 200;
  bytes[28] = 9;
  return bytes;
}

class PrinterSettingsDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PrinterSettingsDecode, NeedsAtLeast33BytesAndKeepsTextsInTheirFields) {
  const DecodeCase& c = GetParam();
  const auto settings = DecodePrinterSettings(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
  ASSERT_EQ(settings.has_value(), c.decodes);
  if (!settings) return;
  EXPECT_EQ(settings->printerName.Text(), c.printerName);
  EXPECT_EQ(settings->portText.Text(), c.portText);
}

const std::vector<uint8_t> kOdd = OddFile();
// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, PrinterSettingsDecode, ::testing::Values(
  DecodeCase{"empty",           {},                          false, "", ""},
  DecodeCase{"name_only",       Resized(kOdd, 26, 0),        false, "", ""},
  DecodeCase{"one_short",       Resized(kOdd, 32, 0),        false, "", ""},
  DecodeCase{"exact",           kOdd,                        true,  "\x0A\x11\x18\x1F\x26", "CO"},
  DecodeCase{"longer",          Resized(kOdd, 500, 0xEE),    true,  "\x0A\x11\x18\x1F\x26", "CO"},
  DecodeCase{"lengths_too_big", LengthsTooBig(),             true,  std::string(25, 'A'), "AAAA"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ShortString, AssignZeroesTheRestAndAssignKeepingTailKeepsIt) {
  shortstr::ShortString<25> name;
  name.Assign("ABCDEFGHIJ");
  name.AssignKeepingTail("XY");
  EXPECT_EQ(name.Text(), "XY");
  EXPECT_EQ(name.chars[2], 'C');
  name.Assign("Z");
  EXPECT_EQ(name.chars[2], 0);
  name.Assign(std::string(40, 'L'));
  EXPECT_EQ(name.Text(), std::string(25, 'L'));
}

TEST(ShortString, StoreAndLoadKeepTheFieldByteForByte) {
  std::vector<uint8_t> field = {7, 'a', 'b', 'c', 0, 'x'};
  const auto loaded = shortstr::ShortString<5>::Load(field.data());
  EXPECT_EQ(loaded.View(), std::string_view("abc\0x", 5)) << "a length past the field counts as the field";
  std::vector<uint8_t> back(6);
  loaded.Store(back.data());
  EXPECT_EQ(back, field);
}

// A device table of `records` whole records and `extra` bytes more; record r is
// named "PRINTER r" (NUL-padded to 24 bytes) and its other bytes are 0xAB.
std::vector<uint8_t> Table(size_t records, size_t extra) {
  std::vector<uint8_t> bytes(records * printerfiles::kDeviceRecordSize + extra, 0xAB);
  for (size_t r = 0; r * printerfiles::kDeviceRecordSize < bytes.size(); ++r) {
    const std::string name = "PRINTER " + std::to_string(r + 1);
    uint8_t* at = bytes.data() + r * printerfiles::kDeviceRecordSize;
    const size_t room = std::min(printerfiles::kPrinterNameSize, bytes.size() - r * printerfiles::kDeviceRecordSize);
    std::fill_n(at, room, 0);
    std::copy_n(name.begin(), std::min(name.size(), room), at);
  }
  return bytes;
}

std::string PaddedName(int record) {
  std::string name = "PRINTER " + std::to_string(record);
  name.resize(printerfiles::kPrinterNameSize, '\0');
  return name;
}

struct NamesCase {
  const char* name;
  size_t records, extra;  // the table
  int named;              // records with a name
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class PrinterNamesRead : public ::testing::TestWithParam<NamesCase> {};

TEST_P(PrinterNamesRead, WholeRecordsOfTheFirstSixOnly) {
  const NamesCase& c = GetParam();
  const std::vector<uint8_t> table = Table(c.records, c.extra);
  const printerfiles::PrinterNames names = printerfiles::PrinterNamesOf(table.data(), table.size());
  for (int r = 1; r <= printerfiles::kListedPrinters; ++r)
    EXPECT_EQ(names[static_cast<size_t>(r - 1)], r <= c.named ? PaddedName(r) : "") << "record " << r;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tables, PrinterNamesRead, ::testing::Values(
  NamesCase{"empty",          0, 0,   0},
  NamesCase{"cut_first",      0, 443, 0},
  NamesCase{"one",            1, 0,   1},
  NamesCase{"cut_last",       3, 100, 3},
  NamesCase{"six",            6, 0,   6},
  NamesCase{"more_than_six",  9, 5,   6}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PrinterNamesRead, NoBytesNoNames) {
  EXPECT_EQ(printerfiles::PrinterNamesOf(nullptr, 0), printerfiles::PrinterNames{});
}

}  // namespace
