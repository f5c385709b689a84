// The escape language of the control sequences: every format letter, the values,
// calls of other sequences and the escapes that must fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "printdev/printdev.h"
#include "printdev/state.h"
#include "tests/support/case_name.h"
#include "tests/support/record_builder.h"
#include "tests/support/scratch.h"

using namespace printdev;
using namespace printdev_test;

namespace {

// One row of the table test: the text is stored as sequence 7, run once, and checked for its
// result, the status and the bytes sent. For a failing row, expected holds what went out before
// the failing escape, as those bytes are not taken back: "a<$11>b" still sends "a".
struct EscapeCase {
  const char* what;
  std::string sequence;  // sequence 7 of the record
  std::string expected;  // bytes sent
  bool ok;
  // Matters to the <C> rows: the 640 line bytes are sent as 640 * 8 = 5120 in modes P, F and H,
  // but stay 640 in mode h.
  uint8_t mode = 'E';
};

// Line values in force for every case.
void SetLineValues() {
  // 640 is 0x0280, so its two bytes differ and a swapped order in <CL> or <CH> shows.
  state.lineBytes = 640;
  state.lineCount = 20;
  state.lineIndex = 18;
  state.positionX = 7;
  state.positionY = 0x1234;
}

// GoogleTest names the instantiated suite Language/Escapes, so the plain TESTs under Escapes below
// do not clash with this fixture.
class Escapes : public ::testing::TestWithParam<EscapeCase> {};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.what; }

TEST_P(Escapes, SendTheirBytes) {
  RecordSpec spec;
  spec.mode = GetParam().mode;
  // Gives <N> its 20 * 8 = 160, and <C> its factor in mode H.
  spec.pinsPerPass = 8;
  spec.sequences[0] = "";
  spec.sequences[6] = "FF";
  spec.sequences[7] = GetParam().sequence;
  // Calls itself without sending anything, so the row that runs it from sequence 7 must fail with
  // no output, not even the b after the call.
  spec.sequences[8] = "<$8>";
  StartWithRecords(BuildRecord(spec));
  SetLineValues();
  const bool ok = RunSequence(7);
  EXPECT_EQ(ok, GetParam().ok);
  EXPECT_EQ(GetStatus(), GetParam().ok ? StatusOkay : ValueNotUsable);
  EXPECT_EQ(std::string(sent.begin(), sent.end()), GetParam().expected);
}

// Builds the string from a list of characters because a zero byte, as in Two(20, 0), would end a C
// string early.
std::string Two(int a, int b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Language, Escapes, ::testing::Values(
  EscapeCase{"W decimal",             "<W>",        "640",  true},
  EscapeCase{"W5 leading zeros",      "<W5>",       "00640", true},
  EscapeCase{"W1 no cut",             "<W1>",       "640",  true},
  EscapeCase{"W0 and WA decimal",     "<W0>,<WA>",  "640,640", true},
  EscapeCase{"CL low first",          "<CL>",       Two(0x80, 0x02), true},
  EscapeCase{"CH high first",         "<CH>",       Two(0x02, 0x80), true},
  EscapeCase{"C times 8 in mode P",   "<C>",        "5120", true, 'P'},
  EscapeCase{"C times 8 in mode F",   "<C>",        "5120", true, 'F'},
  EscapeCase{"C times pins in H",     "<C>",        "5120", true, 'H'},
  EscapeCase{"lower-case h keeps C",  "<C>",        "640",  true, 'h'},
  EscapeCase{"I value",               "<I2>",       "18",   true},
  EscapeCase{"IB one byte",           "<IB>",       "\x12", true},
  EscapeCase{"S and N",               "<S>/<N>",    "20/160", true},
  EscapeCase{"P: pins or lines left", "<P>",        "3",    true},
  EscapeCase{"H M R resolution",      "<H><M><R3>", "120120120", true},
  EscapeCase{"U V resolution",        "<U>,<VB>",   "72,H", true},
  EscapeCase{"X and Y",               "<X3>,<YH>",  "007," + Two(0x12, 0x34), true},
  EscapeCase{"B plane count",         "<B>",        "1",    true},
  EscapeCase{"xC sends X",            "<xC>",       "X",    true},
  EscapeCase{"literal < from <C",     "<<C>",       "<",    true},
  EscapeCase{"> outside an escape",    "a>b",        "a>b",  true},
  EscapeCase{"sl is SL",              "<sl>|<SL>",  Two(20, 0) + "|" + Two(20, 0), true},
  EscapeCase{"Q is the digit 0",      "<Q>",        "0",    true},
  EscapeCase{"Qz is code of z",       "<Qz>",       "",     false},
  EscapeCase{"Q5: code of 5, 5 digits", "<Q5>",     "00053", true},
  EscapeCase{"empty escape",          "<>",         "0",    true},
  EscapeCase{"$6 runs sequence 6",    "a<$6>b",     "aFFb", true},
  EscapeCase{"$ alone runs 0",        "a<$>b",      "ab",   true},
  EscapeCase{"$11 fails",             "a<$11>b",    "a",    false},
  EscapeCase{"plain text",            "\x1b@\r\n",  "\x1b@\r\n", true},
  EscapeCase{"nothing",               "",           "",     true},
  EscapeCase{"unknown format",        "a<WZ>b",     "a",    false},
  EscapeCase{"7 characters close",    "<W0ABCDE>",  "640",  true},
  EscapeCase{"8 characters fail",     "a<W0ABCDEF>", "a",   false},
  EscapeCase{"no closing bracket",    "a<W",        "a",    false},
  EscapeCase{"calls itself",          "a<$7>",      std::string(16, 'a'), false},
  EscapeCase{"failure ends callers",  "<$8>b",      "",     false}),
  support::NamedBy<&EscapeCase::what>);
// clang-format on

TEST(Escapes, IBOnLine300FailsAndStopsTheSequence) {
  RecordSpec spec;
  spec.sequences[7] = "A<IB>B";
  StartWithRecords(BuildRecord(spec));
  // 300 does not fit the single byte of <IB>, whose largest value is 255.
  state.lineIndex = 300;
  EXPECT_FALSE(RunSequence(7));
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  EXPECT_EQ(sent, support::TextBytes("A"));
}

TEST(Escapes, ColumnCount480AsWordsInBothOrders) {
  RecordSpec spec;
  spec.sequences[7] = "<CL><CH>";
  StartWithRecords(BuildRecord(spec));
  state.lineBytes = 480;
  EXPECT_TRUE(RunSequence(7));
  // 480 is 0x01E0: E0 01 with the low byte first, then 01 E0 with the high byte first.
  EXPECT_EQ(sent, (std::vector<uint8_t>{0xE0, 0x01, 0x01, 0xE0}));
}

TEST(Escapes, ColumnCountDividesByTheBytesOfAColumn) {
  RecordSpec spec;
  spec.pinsPerPass = 24;
  spec.headBits = 32;  // 3 data bytes and 1 padding byte a column
  spec.sequences[7] = "<C>";
  StartWithRecords(BuildRecord(spec));
  // 2560 / 4 bytes a column = 640; dividing by the 3 data bytes alone would give 853.
  state.lineBytes = 2560;
  EXPECT_TRUE(RunSequence(7));
  EXPECT_EQ(sent, support::TextBytes("640"));
}

TEST(Sequences, ALoneFFSendsNothingAndSucceeds) {
  StartWithRecords(BuildRecord(RecordSpec{}));
  for (int k = 0; k <= 10; ++k) EXPECT_TRUE(RunSequence(k)) << k;
  EXPECT_TRUE(sent.empty());
}

TEST(Sequences, NumbersOutsideZeroToTenGiveCode5) {
  StartWithRecords(BuildRecord(RecordSpec{}));
  for (int k : {-1, 11, 300}) {
    // Without this, the code left by the previous number would satisfy the status check.
    ClearStatus();
    EXPECT_FALSE(RunSequence(k));
    EXPECT_EQ(GetStatus(), ValueNotUsable);
  }
}

TEST(Sequences, CallsThatBranchAreStoppedLongBeforeTheyExplode) {
  RecordSpec spec;
  // Sequences 1 to 9 call the next twice: 2^9 leaves without a limit on the calls.
  for (int k = 1; k < 10; ++k) spec.sequences[k] = "x<$" + std::to_string(k + 1) + "><$" + std::to_string(k + 1) + ">";
  // Ends the chain: sequence 10 calls nothing.
  spec.sequences[10] = "y";
  StartWithRecords(BuildRecord(spec));
  EXPECT_FALSE(RunSequence(1));
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  // An unlimited run would send 511 x and 512 y, 1023 bytes, so at most 512 shows that it was cut
  // short.
  EXPECT_LE(sent.size(), 256u * 2);
  // The status and bytes of the stopped run must not count towards the next one.
  ClearStatus();
  sent.clear();
  EXPECT_TRUE(RunSequence(4));  // 127 runs in all, 64 of them sequence 10
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 'y'), 64);
}

TEST(Sequences, SharedBytesAndTheFourOperations) {
  RecordSpec spec;
  spec.sequences[6] = "six";
  spec.sequences[7] = "seven";
  spec.sequences[8] = "eight";
  spec.sequences[9] = "nine";
  auto r = BuildRecord(spec);
  // The word at 70 + 2k, low byte first, locates the text of sequence k. Copying the word at 84 to
  // 90 makes sequence 10 send "seven" too.
  SetWord(r, 70 + 2 * 10, static_cast<uint16_t>(r[70 + 2 * 7] | r[71 + 2 * 7] << 8));  // 10 shares 7's bytes
  StartWithRecords(r);
  EXPECT_TRUE(EjectPage());
  EXPECT_TRUE(SendSpare7());
  EXPECT_TRUE(SendSpare8());
  EXPECT_TRUE(SendSpare9());
  EXPECT_TRUE(RunSequence(10));
  EXPECT_EQ(sent, support::TextBytes("sixseveneightnineseven"));
}

TEST(Sequences, OpenPrinterReportsAFailingInitialisationAndStaysOpen) {
  RecordSpec spec;
  spec.sequences[0] = "ok<IB>";
  auto r = BuildRecord(spec);
  // Static because the table is handed over by pointer below, so its bytes outlive this test.
  static std::vector<uint8_t> table;
  table = r;
  StartWithRecords(BuildRecord(RecordSpec{}));
  UseMemoryTable(table.data(), 1);
  // Makes the <IB> of sequence 0 fail, since 999 is more than one byte holds.
  state.lineIndex = 999;
  // The printer opened with the plain record has to be closed first, so that OpenPrinter starts
  // afresh and runs sequence 0 of the new table.
  ClosePrinter(0);
  EXPECT_FALSE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(GetStatus(), ValueNotUsable);
  // A false result from OpenPrinter therefore does not mean that the printer is closed.
  EXPECT_TRUE(PrinterIsOpen());
}

}  // namespace
