// Finding a printer's record by its name in a table file: the default printer
// settings take the record that holds the default printer in the table that is
// there, and 1 when none holds it or there is no table.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "printdev/named_record.h"
#include "tests/support/record_builder.h"
#include "tests/support/scratch.h"

namespace {

using support::ScratchDirectory;

constexpr const char* kEpson = "Epson FX - 80";

// The records are joined in the order of the names, so names[0] is record 1; an empty list gives a
// table of no bytes.
std::vector<uint8_t> Table(const std::vector<std::string>& names) {
  std::vector<uint8_t> table;
  for (const std::string& name : names) {
    printdev_test::RecordSpec spec;
    spec.name = name;
    const std::vector<uint8_t> record = printdev_test::BuildRecord(spec);
    table.insert(table.end(), record.begin(), record.end());
  }
  return table;
}

struct NamedCase {
  const char* what;
  std::vector<std::string> names;  // records of VELTRAND.PDT
  size_t cutBytes;                 // bytes taken off the end of the table
  // A string_view with an explicit length can carry a NUL and the text behind it, which the search
  // must ignore.
  std::string_view wanted;
  // Counted from 1; 0 means that no record holds the name.
  int found;                       // FindRecordNamed
};

// clang-format off
const NamedCase kCases[] = {
  {"first record",                  {kEpson, "OTHER"},                    0, kEpson,                      1},
  {"a later record",                {"A", "B", kEpson, "D"},               0, kEpson,                      3},
  {"the first of two",              {"A", kEpson, kEpson},                 0, kEpson,                      2},
  {"blanks after the wanted name",  {"A", kEpson},                         0, "Epson FX - 80            ", 2},
  {"the wanted name cut at a NUL",  {"A", kEpson},                         0, std::string_view("Epson FX - 80\0junk", 18), 2},
  {"no record holds it",            {"PRINTER ONE", "PRINTER TWO"},        0, kEpson,                      0},
  {"a longer name is another",      {"Epson FX - 800"},                    0, kEpson,                      0},
  {"case counts",                   {"EPSON FX - 80"},                     0, kEpson,                      0},
  {"a short last record is none",   {"A", kEpson},                         1, kEpson,                      0},
  {"an empty name finds nothing",   {""},                                  0, "   ",                       0},
  {"an empty table",                {},                                    0, kEpson,                      0},
};
// clang-format on

class FindRecordNamed : public ::testing::TestWithParam<NamedCase> {};

TEST_P(FindRecordNamed, FindsTheFirstRecordOfTheName) {
  ScratchDirectory dir;
  std::vector<uint8_t> table = Table(GetParam().names);
  // One byte less makes the last record incomplete, and it is then not found although its name is
  // still there. The cut must not exceed the table, since the subtraction is unsigned and would
  // wrap.
  table.resize(table.size() - GetParam().cutBytes);
  dir.Write("veltrand.pdt", table);  // found whatever its case
  EXPECT_EQ(printdev::FindRecordNamed("VELTRAND.PDT", GetParam().wanted), GetParam().found);
  // The default turns "not found" into 1, so its result alone does not tell a missing name from a
  // match in the first record.
  EXPECT_EQ(printdev::DefaultRecordNumber("VELTRAND.PDT", GetParam().wanted),
            GetParam().found > 0 ? GetParam().found : 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, FindRecordNamed, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NamedCase>& info) {
                           // Googletest wants test names without blanks or punctuation, so only
                           // letters and digits are kept: "a later record" becomes "alaterrecord".
                           // Two descriptions must not become equal this way, as names have to be
                           // unique.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(FindRecordNamedWithoutATable, MissingOrNotAFileGivesRecordOne) {
  ScratchDirectory dir;
  EXPECT_EQ(printdev::FindRecordNamed("VELTRAND.PDT", kEpson), 0);
  // A directory of the table's name exists but cannot be read as a table; it must count as no
  // table, not as an error.
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "VELTRAND.PDT");
  EXPECT_EQ(printdev::FindRecordNamed("VELTRAND.PDT", kEpson), 0);
  EXPECT_EQ(printdev::DefaultRecordNumber("VELTRAND.PDT", kEpson), 1);
}

TEST(FindRecordNamedInTheDeliveredTable, TheDefaultPrinterIsRecordOne) {
  // FindRecordNamed is asked here because DefaultRecordNumber would answer 1 even if the delivered
  // table lacked the name.
  EXPECT_EQ(printdev::FindRecordNamed(VELTRAND_PDT_PATH, kEpson), 1);
}

}  // namespace
