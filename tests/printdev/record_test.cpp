// Device tables: loading records from a file or memory, the name check, the
// checks that keep damaged records out, and the derived working values.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/record.h"
#include "printdev/state.h"
#include "tests/support/case_name.h"
#include "tests/support/record_builder.h"
#include "tests/support/scratch.h"

using namespace printdev;
using namespace printdev_test;

namespace {

// The last argument is the table name in force until SetDeviceTableName replaces it, so a test
// that sets no name looks for VOVO.PDT.
void Init() { InitPrinterLibrary(PicturePixel, patternSetDescending, patternSetAscending, "VOVO.PDT"); }

// Lays the records back to back and names them from 1 up, as LoadDeviceRecord counts them, so the
// name of a loaded record tells which one was read: Table(3) holds PRINTER 1 to PRINTER 3.
std::vector<uint8_t> Table(int records) {
  std::vector<uint8_t> table;
  for (int i = 1; i <= records; ++i) {
    RecordSpec spec;
    spec.name = "PRINTER " + std::to_string(i);
    auto r = BuildRecord(spec);
    table.insert(table.end(), r.begin(), r.end());
  }
  return table;
}

struct LoadCase {
  const char* what;
  int recordNumber;
  uint16_t status;  // after the load, 0 when it succeeds
};

class TableFile : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TableFile, LoadsOrGivesItsCode) {
  support::ScratchDirectory dir;
  support::WriteBytes("VELTRAND.PDT", Table(3));
  Init();
  SetDeviceTableName("VELTRAND.PDT");
  const bool ok = LoadDeviceRecord(GetParam().recordNumber);
  EXPECT_EQ(ok, GetParam().status == 0);
  EXPECT_EQ(GetStatus(), GetParam().status);
  EXPECT_EQ(RecordLoaded(), ok);
  if (ok) {
    // The name is read as a C string, which needs a NUL inside the name field; "PRINTER 3" takes 9
    // of its 24 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CurrentRecord())), "PRINTER " + std::to_string(GetParam().recordNumber));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, TableFile, ::testing::Values(
  LoadCase{"first",                       1,  0},
  LoadCase{"last",                        3,  0},
  LoadCase{"one past the end reads none", 4,  FileReadError},
  LoadCase{"far past the end",            58, FileReadError},
  LoadCase{"record 0 seeks before start", 0,  InvalidTable},
  LoadCase{"negative record",             -5, InvalidTable}),
  support::NamedBy<&LoadCase::what>);
// clang-format on

TEST(TableFile, MissingTableUsesDefaultNameAndGivesCode11) {
  support::ScratchDirectory dir;
  support::WriteBytes("VELTRAND.PDT", Table(1));  // present, but not the default name
  Init();
  EXPECT_EQ(DeviceTableName(), "VOVO.PDT");
  // No table name was set after Init, so the load looks for the default name and ignores the valid
  // VELTRAND.PDT beside it.
  EXPECT_FALSE(LoadDeviceRecord(1));
  EXPECT_EQ(GetStatus(), TableNotFound);
}

// Both names exist on disk, yet they must give the same status as a missing table, and the load
// must return without waiting on the pipe.
TEST(TableFile, OnlyARegularFileIsATable) {
  support::ScratchDirectory dir;
  std::filesystem::create_directory("DIR.PDT");
  ASSERT_EQ(::mkfifo("PIPE.PDT", 0600), 0);  // no writer: an ordinary open would wait for ever
  for (const char* name : {"DIR.PDT", "PIPE.PDT"}) {
    Init();
    SetDeviceTableName(name);
    EXPECT_FALSE(LoadDeviceRecord(1)) << name;
    EXPECT_EQ(GetStatus(), TableNotFound) << name;
  }
}

// The file is written in lower case and asked for in upper case, so on a case-sensitive file
// system an open by the exact name would not find it.
TEST(TableFile, TableNameMatchesIgnoringCaseAsDosDid) {
  support::ScratchDirectory dir;
  support::WriteBytes("veltrand.pdt", Table(1));
  Init();
  SetDeviceTableName("VELTRAND.PDT");
  EXPECT_TRUE(LoadDeviceRecord(1));
}

TEST(TableFile, ShortLastRecordIsAReadError) {
  support::ScratchDirectory dir;
  auto table = Table(2);
  // Cutting 10 bytes leaves record 1 whole and record 2 incomplete, so the first load succeeds and
  // the second gives the same code as a record past the end.
  table.resize(table.size() - 10);
  support::WriteBytes("VELTRAND.PDT", table);
  Init();
  SetDeviceTableName("VELTRAND.PDT");
  EXPECT_TRUE(LoadDeviceRecord(1));
  EXPECT_FALSE(LoadDeviceRecord(2));
  EXPECT_EQ(GetStatus(), FileReadError);
}

// 64 is the last length accepted. The refused name of 65 must leave the earlier one in force,
// which is why the two names use different letters.
TEST(TableName, LongerThan64CharactersIsRefused) {
  Init();
  EXPECT_TRUE(SetDeviceTableName(std::string(64, 'A')));
  EXPECT_EQ(GetStatus(), StatusOkay);
  EXPECT_FALSE(SetDeviceTableName(std::string(65, 'B')));
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  EXPECT_EQ(DeviceTableName(), std::string(64, 'A'));
}

// ---- the name check ----

struct NameCase {
  const char* what;
  std::vector<uint8_t> name;  // the 24 name bytes (shorter: NUL-filled)
  int checkDelta;             // added to the correct check byte
  bool loads;
};

class NameCheckCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCheckCases, LoadsOnlyWithTheRightCheck) {
  support::ScratchDirectory dir;
  auto r = BuildRecord(RecordSpec{});
  // Clearing the whole field first removes the built name, so a shorter one ends in NULs: "Epson
  // FX - 80" fills 13 bytes and leaves 11 zero. A name of 24 characters leaves none, and the check
  // has to end at the field's width.
  std::fill(r.begin(), r.begin() + kNameSize, 0);
  std::copy(GetParam().name.begin(), GetParam().name.end(), r.begin());
  // The check is worked out after the new name is in place. The cast wraps at 256, so a delta of 1
  // gives a wrong byte even when the right one is 255.
  r[field::recordCheck] = static_cast<uint8_t>(NameCheck(r.data()) + GetParam().checkDelta);
  support::WriteBytes("T.PDT", r);
  Init();
  SetDeviceTableName("T.PDT");
  EXPECT_EQ(LoadDeviceRecord(1), GetParam().loads);
  EXPECT_EQ(GetStatus(), GetParam().loads ? StatusOkay : InvalidDeviceRecord);
  EXPECT_EQ(RecordLoaded(), GetParam().loads);
}

// The terminating NUL is left out, so a 24-character literal gives exactly 24 bytes; one more
// would be copied past the end of the name field.
std::vector<uint8_t> Text(const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, NameCheckCases, ::testing::Values(
  NameCase{"ordinary name",                 Text("Epson FX - 80"),            0, true},
  NameCase{"24 characters, no NUL",         Text("ABCDEFGHIJKLMNOPQRSTUVWX"), 0, true},
  NameCase{"24 characters, check wrong",    Text("ABCDEFGHIJKLMNOPQRSTUVWX"), 1, false},
  NameCase{"empty name, check 0",           {},                               0, true},
  NameCase{"one byte off",                  Text("Epson FX - 80"),            1, false}),
  support::NamedBy<&NameCase::what>);
// clang-format on

TEST(NameCheck, BytesAfterTheNulAreNotChecked) {
  auto r = BuildRecord(RecordSpec{});
  // "TEST PRINTER" takes bytes 0 to 11 and its NUL is byte 12, so byte 20 is still within the
  // 24-byte field but behind the end of the name.
  r[20] = 0x55;  // after the NUL that ends "TEST PRINTER"
  EXPECT_EQ(NameCheck(r.data()), BuildRecord(RecordSpec{})[field::recordCheck]);
}

TEST(NameCheck, AChangedNameByteIsCaughtAndLeavesNoRecord) {
  support::ScratchDirectory dir;
  auto good = BuildRecord(RecordSpec{});
  auto bad = good;
  // Turns the S of "TEST PRINTER" (0x53) into R (0x52) while the stored check byte stays that of
  // the good name.
  bad[2] ^= 0x01;
  auto table = good;
  table.insert(table.end(), bad.begin(), bad.end());
  support::WriteBytes("T.PDT", table);
  Init();
  SetDeviceTableName("T.PDT");
  // A good record is loaded first, so that RecordLoaded has to go from true to false when the
  // second load fails.
  ASSERT_TRUE(LoadDeviceRecord(1));
  EXPECT_FALSE(LoadDeviceRecord(2));
  EXPECT_EQ(GetStatus(), InvalidDeviceRecord);
  EXPECT_FALSE(RecordLoaded());
}

// ---- memory tables ----

TEST(MemoryTable, RecordNumbersOutsideTheTableGiveCode5) {
  auto table = Table(5);
  // The N of "PRINTER 1" becomes n and the check byte is left alone; the load of record 1 below
  // still succeeds, where a file load would give InvalidDeviceRecord.
  table[3] ^= 0x20;  // damaged name: not detected in memory
  Init();
  UseMemoryTable(table.data(), 5);
  for (int n : {0, 6, -1}) {
    // Cleared before each load, so the code read afterwards comes from this record number and not
    // from the one before.
    ClearStatus();
    EXPECT_FALSE(LoadDeviceRecord(n)) << n;
    EXPECT_EQ(GetStatus(), ValueNotUsable) << n;
  }
  ClearStatus();
  EXPECT_TRUE(LoadDeviceRecord(1));
  EXPECT_TRUE(LoadDeviceRecord(5));
  // Back to the file table, whose name is still the default from Init. The load fails there
  // although the same record number has just loaded from memory.
  UseFileTable();
  EXPECT_FALSE(LoadDeviceRecord(1));
  EXPECT_EQ(GetStatus(), TableNotFound);
}

// ---- records that break the format ----

struct FaultCase {
  const char* what;
  void (*damage)(std::vector<uint8_t>&);
};

class DamagedRecord : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DamagedRecord, IsRejectedWithCode10FromFileAndMemory) {
  auto r = BuildRecord(RecordSpec{});
  GetParam().damage(r);
  // The check is renewed after the damage, so the rejection comes from the broken format and not
  // from a name mismatch.
  r[field::recordCheck] = NameCheck(r.data());
  EXPECT_NE(RecordFault(r.data()), nullptr);
  {
    support::ScratchDirectory dir;
    support::WriteBytes("T.PDT", r);
    Init();
    SetDeviceTableName("T.PDT");
    EXPECT_FALSE(LoadDeviceRecord(1));
    EXPECT_EQ(GetStatus(), InvalidDeviceRecord);
    EXPECT_FALSE(RecordLoaded());
  }
  // Loading from memory skips the name check but not the format checks, so the same damage must be
  // refused here too.
  Init();
  UseMemoryTable(r.data(), 1);
  EXPECT_FALSE(LoadDeviceRecord(1));
  EXPECT_EQ(GetStatus(), InvalidDeviceRecord);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, DamagedRecord, ::testing::Values(
  FaultCase{"bitsPerByte 0",       [](std::vector<uint8_t>& r) { r[field::bitsPerByte] = 0; }},
  FaultCase{"bitsPerByte 9",       [](std::vector<uint8_t>& r) { r[field::bitsPerByte] = 9; }},
  FaultCase{"headBits below pins", [](std::vector<uint8_t>& r) { r[field::headBits] = 7; }},
  FaultCase{"no pins, columns",    [](std::vector<uint8_t>& r) { r[field::pinsPerPass] = 0; r[field::headBits] = 0; }},
  FaultCase{"offset past the area", [](std::vector<uint8_t>& r) { SetWord(r, field::sequenceOffsets + 6, 352); }},
  FaultCase{"offset 0xFFFF",       [](std::vector<uint8_t>& r) { SetWord(r, field::sequenceOffsets + 20, 0xFFFF); }},
  FaultCase{"no 0xFF to the end",  [](std::vector<uint8_t>& r) {
    // Offsets are two bytes each, so byte 20 belongs to the eleventh and last sequence. It starts
    // at 340 in an area of 352 bytes, and the fill leaves 12 bytes without the 0xFF that would end
    // it.
    SetWord(r, field::sequenceOffsets + 20, 340);
    std::fill(r.begin() + field::sequenceArea + 340, r.end(), 'A'); }}),
  support::NamedBy<&FaultCase::what>);
// clang-format on

TEST(RecordFault, RowLayoutsNeedNoPins) {
  // The same zero pins and head bits are a fault in the column layout of the cases above; mode P
  // makes them acceptable.
  RecordSpec spec;
  spec.mode = 'P';
  spec.pinsPerPass = 0;
  spec.headBits = 0;
  EXPECT_EQ(RecordFault(BuildRecord(spec).data()), nullptr);
}

// ---- derived values ----

struct DerivedCase {
  uint8_t mode, bits, pins, head;
  // The expected values fit pins divided by bits and rounded up for bytesPerColumn, and the same
  // sum for head bits less that for padBytes: 8 pins at 8 bits with a 16-bit head give 1 and 2 - 1
  // = 1. Modes C and c have four planes.
  uint8_t bytesPerColumn, padBytes, planeCount;
};

class Derived : public ::testing::TestWithParam<DerivedCase> {};

// mode_E_8_bits_24_pins_head_24: the layout fields of the case.
std::string DerivedName(const ::testing::TestParamInfo<DerivedCase>& info) {
  const DerivedCase& c = info.param;
  // Test names within a suite must be unique, and the cases for C and c differ in the mode letter
  // alone.
  return "mode_" + std::string(1, static_cast<char>(c.mode)) + "_" + std::to_string(c.bits) + "_bits_" +
         std::to_string(c.pins) + "_pins_head_" + std::to_string(c.head);
}

TEST_P(Derived, FollowFromTheLayoutFields) {
  RecordSpec spec;
  spec.mode = GetParam().mode;
  spec.bitsPerByte = GetParam().bits;
  spec.pinsPerPass = GetParam().pins;
  spec.headBits = GetParam().head;
  // A shift other than 0 would turn transforms on, and the check of transformActive below expects
  // them off.
  spec.shiftLeft = 0;
  auto r = BuildRecord(spec);
  Init();
  UseMemoryTable(r.data(), 1);
  ASSERT_TRUE(LoadDeviceRecord(1));
  EXPECT_EQ(state.bytesPerColumn, GetParam().bytesPerColumn);
  EXPECT_EQ(state.padBytes, GetParam().padBytes);
  EXPECT_EQ(state.planeCount, GetParam().planeCount);
  EXPECT_FALSE(state.transformActive);
  // No case sets a resolution, so 120 x 72 are the defaults of RecordSpec carried through the
  // load.
  EXPECT_EQ(GetResolutionH(), 120);
  EXPECT_EQ(GetResolutionV(), 72);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, Derived, ::testing::Values(
  //          mode  bits pins head  bpc pad planes
  DerivedCase{'E',  8,   8,   8,    1,  0,  1},
  DerivedCase{'E',  8,   24,  24,   3,  0,  1},
  DerivedCase{'E',  8,   8,   16,   1,  1,  1},
  DerivedCase{'E',  6,   8,   8,    2,  0,  1},
  DerivedCase{'E',  8,   9,   16,   2,  0,  1},
  DerivedCase{'C',  8,   1,   8,    1,  0,  4},
  DerivedCase{'c',  8,   1,   8,    1,  0,  4},
  DerivedCase{'P',  8,   1,   8,    1,  0,  1}),
  DerivedName);
// clang-format on

TEST(Derived, AnyTransformationByteTurnsTransformsOn) {
  // One byte is set at a time in a fresh record, so each must turn transforms on by itself and
  // none can hide behind another.
  for (size_t offset : {field::reverseBits, field::shiftLeft, field::orMask, field::addValue, field::doubledByte}) {
    auto r = BuildRecord(RecordSpec{});
    r[offset] = 1;
    Init();
    UseMemoryTable(r.data(), 1);
    ASSERT_TRUE(LoadDeviceRecord(1));
    EXPECT_TRUE(state.transformActive) << offset;
  }
}

}  // namespace
