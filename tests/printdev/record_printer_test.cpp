// The printer the page renderer takes a record for: PCL for row layouts, Epson
// 24-pin above 9 pins, and between the Epson 9-pin and the IBM Proprinter the
// record's own control sequences decide, whatever its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "printdev/record.h"
#include "printdev/record_printer.h"
#include "pagerender/page.h"
#include "tests/support/page_check.h"
#include "tests/support/record_builder.h"

namespace {

using pagerender::Language;
using printdev_test::RecordSpec;

std::vector<uint8_t> Delivered(int n) { return printdev_test::TableRecord(VELTRAND_PDT_PATH, n); }

// A delivered record under another name.
std::vector<uint8_t> Renamed(int n, const std::string& name) {
  std::vector<uint8_t> record = Delivered(n);
  std::fill(record.begin(), record.begin() + printdev::kNameSize, 0);
  std::copy(name.begin(), name.end(), record.begin());
  record[printdev::field::recordCheck] = printdev::NameCheck(record.data());
  return record;
}

// An 8-pin column record at 120 x 72 dpi with these sequences (0 to 10).
std::vector<uint8_t> Columns(std::array<std::string, 11> sequences, uint8_t pins = 8, uint8_t mode = 'E') {
  RecordSpec spec;
  spec.mode = mode;
  spec.pinsPerPass = spec.headBits = pins;
  spec.sequences = std::move(sequences);
  return printdev_test::BuildRecord(spec);
}

// A record whose first sequence is damaged by `damage` after it is built.
std::vector<uint8_t> Damaged(void (*damage)(std::vector<uint8_t>&)) {
  std::vector<uint8_t> record = Columns({"\x1b\x41\x08\x1b\x32"});
  damage(record);
  return record;
}

struct Case {
  const char* name;
  std::vector<uint8_t> record;
  Language language;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
std::vector<Case> Cases() {
  return {
    {"epson_fx80",             Delivered(1), Language::EscP9},
    {"epson_lq",               Delivered(5), Language::EscP24},
    {"ibm_proprinter",         Delivered(8), Language::Proprinter},
    {"laserjet_100",           Delivered(7), Language::Pcl},
    {"laserjet_300",           Delivered(2), Language::Pcl},
    {"deskjet",                Delivered(6), Language::Pcl},
    {"epson_nine_dot",         Delivered(9), Language::EscP9},
    {"laserjet_150",           Delivered(4), Language::Pcl},
    {"deskjet_colour",         Delivered(3), Language::Pcl},
    {"renamed_proprinter",     Renamed(8, "My dot matrix"),        Language::Proprinter},
    {"ibm_compatible_epson",   Renamed(1, "IBM-compatible Epson"), Language::EscP9},
    {"proprinter_named_epson", Renamed(8, "Epson FX - 80"),        Language::Proprinter},
    // ESC A used by the lines, then ESC 2 back to a sixth: an Epson's way.
    {"epson_restores_spacing", Columns({"", "", "\x1b\x41\x08", "\x1b\x32", "\x1bL<CL>", "\n"}), Language::EscP9},
    {"epson_spacing_only",     Columns({"", "", "\x1b\x41\x08", "", "\x1bL<CL>", "\n"}),         Language::EscP9},
    // ESC A stored at the open and applied at the start of the dump.
    {"spacing_across",         Columns({"\x1b\x41\x08", "", "\x1b\x32", "", "\x1bL<CL>", "\r\n"}), Language::Proprinter},
    {"spacing_in_a_call",      Columns({"", "", "<$8>", "", "\x1bL<CL>", "\r\n", "", "", "\x1b\x41\x08\x1b\x32"}),
                               Language::Proprinter},
    {"spare_never_sent",       Columns({"", "", "", "", "\x1bL<CL>", "\n", "", "", "\x1b\x41\x08\x1b\x32"}),
                               Language::EscP9},
    {"auto_line_feed_off",     Columns({std::string("\x1b\x35\x00", 3), "", "\x1b\x33\x18", "", "\x1bL<CL>", "\r\n"}),
                               Language::Proprinter},
    {"auto_line_feed_on",      Columns({"\x1b\x35\x01", "", "", "", "\x1bL<CL>", "\r"}), Language::Proprinter},
    // ESC 5 alone is the Epson's end of italics.
    {"end_of_italics",         Columns({"\x1b\x35\x1b\x33\x18", "", "", "", "\x1bL<CL>", "\n"}), Language::EscP9},
    // The parameter of ESC 3 is 27, not the start of ESC 2.
    {"parameter_is_no_command", Columns({"\x1b\x41\x08\x1b\x33\x1b\x32"}), Language::EscP9},
    {"twenty_four_pins",       Columns({"\x1b\x41\x08\x1b\x32"}, 24), Language::EscP24},
    {"row_layout",             Columns({"\x1b\x41\x08\x1b\x32"}, 1, 'P'), Language::Pcl},
    {"calls_itself",           Columns({"\x1b\x41\x08<$0>\x1b\x32"}), Language::EscP9},
    {"unclosed_escape",        Columns({"\x1b\x41\x08<12345678>\x1b\x32"}), Language::EscP9},
    // Sent up to the record's end, where the library stops: read no further.
    {"no_end_in_the_record",   Damaged([](std::vector<uint8_t>& r) {
                                 printdev_test::SetWord(r, printdev::field::sequenceOffsets, 351 - 4);
                                 std::copy_n("\x1b\x41\x08\x1b\x32", 5, r.end() - 5);
                               }), Language::Proprinter},
    {"offset_past_the_record", Damaged([](std::vector<uint8_t>& r) {
                                 printdev_test::SetWord(r, printdev::field::sequenceOffsets, 0xFFFF);
                               }), Language::EscP9},
  };
}
// clang-format on

class RecordPrinter : public ::testing::TestWithParam<Case> {};

TEST_P(RecordPrinter, IsToldByTheLayoutAndTheControlSequences) {
  const Case& c = GetParam();
  ASSERT_EQ(c.record.size(), printdev::kRecordSize);
  pagerender::Printer printer;
  ASSERT_TRUE(printdev::PrinterForRecord(c.record.data(), printer));
  EXPECT_EQ(printer.language, c.language);
  EXPECT_EQ(printer.horizontalDpi, printdev::ReadInt16(c.record.data(), printdev::field::horizontalDpi));
  EXPECT_EQ(printer.verticalDpi, printdev::ReadInt16(c.record.data(), printdev::field::verticalDpi));
}

INSTANTIATE_TEST_SUITE_P(Records, RecordPrinter, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordPrinter, AResolutionOutsideTheGridIsRefused) {
  for (int16_t dpi : {0, -120, 1201}) {
    RecordSpec spec;
    spec.verticalDpi = dpi;
    pagerender::Printer printer;
    EXPECT_FALSE(printdev::PrinterForRecord(printdev_test::BuildRecord(spec).data(), printer)) << dpi;
  }
}

}  // namespace
