// veltrand-pdt: errors of the table source naming their line, list and build of
// damaged tables byte for byte, and print from the command line with its exit
// codes and messages.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/graph/graph.h"
#include "printdev/record.h"
#include "tests/support/case_name.h"
#include "tests/support/record_builder.h"
#include "tests/support/scratch.h"
#include "tools/pdt/pdt_text.h"


using namespace printdev_test;

namespace {

// Checks the text form of printer tables, first through the library calls and then through the
// program. Source text is parsed into a TableText and built into records of 444 bytes, and listing
// goes the other way, so several tests go round the loop and compare bytes. The command tests make
// their own pictures and tables, run the tool through RunTool and compare exit codes, messages and
// the files left behind. RunTool overwrites stdout.txt and stderr.txt on each run.
struct SourceError {
  const char* what;
  const char* source;
  const char* error;  // the start of the message
};

class SourceErrors : public ::testing::TestWithParam<SourceError> {};

TEST_P(SourceErrors, NameTheirLine) {
  pdt::TableText table;
  std::string error;
  std::vector<uint8_t> bytes;
  // Some mistakes show while parsing and others could show while building, so a rejection by
  // either step counts. BuildTable is skipped after a failed parse, which keeps the parser's
  // message in error.
  const bool ok = pdt::ParseSource(GetParam().source, table, &error) && pdt::BuildTable(table, bytes, &error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.substr(0, std::strlen(GetParam().error)), GetParam().error) << error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Source, SourceErrors, ::testing::Values(
  SourceError{"field before record", "# x\nname = \"A\"\n",                  "2: \"name\" before the first \"record\" line"},
  SourceError{"unknown field",       "record 1\n  colour = 3\n",             "2: unknown field \"colour\""},
  SourceError{"record out of order", "record 1\nrecord 3\n",                 "2: record 3 comes where record 2 was expected"},
  SourceError{"name too long",       "record 1\nname = \"ABCDEFGHIJKLMNOPQRSTUVWXY\"\n", "2: the name is longer than 24"},
  SourceError{"number too big",      "record 1\nbitsPerByte = 256\n",        "2: 256 is outside 0 to 255"},
  SourceError{"not a number",        "record 1\n\nheadBits = eight\n",       "3: \"eight\" is not a number"},
  SourceError{"0xFF in a sequence",  "record 1\nseq4 = \"a\\xFFb\"\n",        "2: 0xFF ends a sequence"},
  SourceError{"seq11",               "record 1\nseq11 = \"\"\n",             "2: sequences are seq0 to seq10"},
  SourceError{"unclosed quote",      "record 1\nseq0 = \"\\e@\n",            "2: a quoted text has no closing quote"},
  SourceError{"bad escape",          "record 1\nseq0 = \"\\q\"\n",           "2: unknown escape \\q"},
  SourceError{"bad hex",             "record 1\nseq0 = \"\\x4\"\n",          "2: \\x needs two hexadecimal digits"},
  SourceError{"text after value",    "record 1\nmode = \"P\" extra\n",       "2: unexpected text after the value"}),
  support::NamedBy<&SourceError::what>);
// clang-format on

TEST(SourceText, SequencesLongerThanTheirAreaAreAnError) {
  // 351 bytes and their 0xFF fill the area; a second sequence does not fit.
  const std::string source = "record 1\nseq0 = \"" + std::string(351, 'A') + "\"\nseq1 = \"B\"\n";
  pdt::TableText table;
  std::string error;
  // Parsing accepts the oversized record; the size is checked when the table is built.
  ASSERT_TRUE(pdt::ParseSource(source, table, &error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(pdt::BuildTable(table, bytes, &error));
  EXPECT_EQ(error, "1: record 1: the sequences need more than the 352 bytes a record has for them");
  table.records[0].sequences[1].clear();
  EXPECT_FALSE(pdt::BuildTable(table, bytes, &error));  // the empty sequences need their 0xFF too
  // seq0 now takes 350 bytes and its 0xFF, 351 in all. The one byte left of the 352 is enough for
  // the ten empty sequences after it; with 351 letters none was left.
  table.records[0].sequences[0].pop_back();
  EXPECT_TRUE(pdt::BuildTable(table, bytes, &error)) << error;
}

TEST(SourceText, QuotedBytesAndCommentsRoundTrip) {
  const std::string source =
      "record 1   # first\n"
      "  name = \"A \\\"B\\\" #1\"  # not part of the name\n"
      "  mode = 67\n"
      "  seq0 = \"\\e\\r\\n\\f\\t\\\\\\x00\\x7F<CL>\"\n";
  pdt::TableText table;
  std::string error;
  ASSERT_TRUE(pdt::ParseSource(source, table, &error)) << error;
  ASSERT_EQ(table.records.size(), 1u);
  EXPECT_EQ(table.records[0].name, "A \"B\" #1");
  // 67 is the character code of C: the mode may be given as a number as well as a quoted letter.
  EXPECT_EQ(table.records[0].graphicsMode, 'C');
  // The length is given because the text holds a zero byte, at which a plain C string would end
  // after six bytes. <CL> is no escape and stays four ordinary characters.
  EXPECT_EQ(table.records[0].sequences[0], std::string("\x1b\r\n\f\t\\\0\x7f<CL>", 12));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pdt::BuildTable(table, bytes, &error));
  pdt::TableText again;
  ASSERT_TRUE(pdt::ParseSource(pdt::ListTable(bytes), again, &error)) << error;
  std::vector<uint8_t> rebuilt;
  ASSERT_TRUE(pdt::BuildTable(again, rebuilt, &error));
  EXPECT_EQ(rebuilt, bytes);
  // A well-formed record is listed by its fields alone. Exact bytes are kept for records that the
  // fields cannot reproduce.
  EXPECT_FALSE(again.records[0].exact.has_value());
}

TEST(SourceText, DamagedTablesListAndBuildByteForByte) {
  // The fixed seed makes the same tables on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    // Three whole records and a tail that is mostly a cut-off record: round 0 gives 1332 bytes,
    // round 1 gives 1369, and round 12 comes back to 1332 because 12 * 37 is 444.
    std::vector<uint8_t> table(444 * 3 + round * 37 % 444);
    for (auto& b : table) b = static_cast<uint8_t>(random());
    const std::string text = pdt::ListTable(table);
    pdt::TableText parsed;
    std::string error;
    ASSERT_TRUE(pdt::ParseSource(text, parsed, &error)) << error;
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(pdt::BuildTable(parsed, rebuilt, &error)) << error;
    EXPECT_EQ(rebuilt, table) << round;
  }
}

TEST(SourceText, ListSaysWhyTheLibraryWouldRefuseARecord) {
  RecordSpec spec;
  auto r = BuildRecord(spec);
  r[printdev::field::bitsPerByte] = 0;
  // Copied after bitsPerByte is zeroed, so both records have that fault, and before r grows, so
  // bad is a single record. The second record then gets a changed check byte as well.
  auto bad = r;
  bad[printdev::field::recordCheck] ^= 1;
  r.insert(r.end(), bad.begin(), bad.end());
  const std::string text = pdt::ListTable(r);
  EXPECT_NE(text.find("# bitsPerByte is not 1 to 8: the library refuses this record (code 10)"), std::string::npos);
  // A refusal line directly above the bitsPerByte line shows that a record with two faults lists
  // both reasons and does not stop at the first.
  EXPECT_NE(text.find("the library refuses this record (code 10)\n# bitsPerByte"), std::string::npos) << text;
}

TEST(SourceText, EditedFieldsAgainstExactBytesAreAnError) {
  std::vector<uint8_t> table(444, 0x41);  // no 0xFF anywhere: kept as exact bytes
  std::string text = pdt::ListTable(table);
  // 0x41 is 65, so that is the value headBits lists. The padding must match the listing's column
  // layout exactly, or the search finds nothing.
  const size_t at = text.find("headBits        = 65");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 20, "headBits        = 66");
  pdt::TableText parsed;
  std::string error;
  // The edited text is still valid source, so parsing succeeds. The disagreement between 66 and
  // the exact bytes comes out in BuildTable.
  ASSERT_TRUE(pdt::ParseSource(text, parsed, &error));
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(pdt::BuildTable(parsed, bytes, &error));
  EXPECT_NE(error.find("the fields do not match the exact bytes"), std::string::npos) << error;
}

// ---- the command line ----

struct Result {
  int exitCode;
  std::string err;
};

// The tool's standard output is not returned but stays in stdout.txt for the caller. An exit code
// of -1 means that the child did not exit normally.
Result RunTool(const std::string& arguments) {
  const std::string command = std::string(VELTRAND_PDT_TOOL) + " " + arguments + " 2>stderr.txt >stdout.txt";
  const int status = std::system(command.c_str());
  auto bytes = support::ReadBytes("stderr.txt");
  return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(bytes.begin(), bytes.end())};
}

// An RGB PNG: black, a white bar across row 4, and pixel (0, 0) in rgbAt00.
void WritePicture(const std::string& path, int width, int height, uint32_t rgbAt00) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
  // Three bytes a pixel, so pixel x of row 4 starts at (4 * width + x) * 3. The height must be at
  // least 5, or this writes past the end of the buffer.
  for (int x = 0; x < width; ++x) rgb[(4 * width + x) * 3] = rgb[(4 * width + x) * 3 + 1] = rgb[(4 * width + x) * 3 + 2] = 0xFF;
  rgb[0] = static_cast<uint8_t>(rgbAt00 >> 16);
  rgb[1] = static_cast<uint8_t>(rgbAt00 >> 8);
  rgb[2] = static_cast<uint8_t>(rgbAt00);
  png_image image;
  // libpng requires the opaque pointer of a png_image to be null before a write, and the flags
  // must be zero too.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The stride of 0 tells libpng that the rows lie packed without gaps. A failed assertion leaves
  // this helper only, and the calling test goes on.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

TEST(Command, PrintsAPictureToAFileAndReportsFailures) {
  support::ScratchDirectory dir;
  WritePicture("picture.png", 64, 16, graph::PaletteRGB(15));
  // 0x123456 is no colour the tool accepts, which the odd.png case below relies on.
  WritePicture("odd.png", 8, 8, 0x123456);
  const std::string table = VELTRAND_PDT_PATH;
  Result ok = RunTool("print " + table + " 1 picture.png OUT.PRN");
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  const auto printed = support::ReadBytes("OUT.PRN");
  // Must stop the test here, since the next lines read the first six bytes and the last one.
  ASSERT_GT(printed.size(), 10u);
  EXPECT_EQ(std::vector<uint8_t>(printed.begin(), printed.begin() + 6), support::TextBytes("\x1b@\x1bU\x01\r"));
  EXPECT_EQ(printed.back(), '@');  // the reset after the eject

  struct Failure {
    std::string arguments;
    int exitCode;
    std::string message;
  };
  // Written after the good print, so that one ran without a map. The LPT2 case below needs this
  // line.
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT2 = /dev/no-such-printer\n"));
  // Messages are compared as beginnings, so a case may leave out what follows. A failed print can
  // give two lines, the print error and then the tool's own hint.
  const Failure failures[] = {
      {"print NO-SUCH.PDT 1 picture.png OUT.PRN", 1, "Device table not found\n"},
      {"print " + table + " 99 picture.png OUT.PRN", 1,
       "File read error\nveltrand-pdt: record 99 is past the end of " + table + ", which holds 9 records\n"},
      {"print " + table + " 1 picture.png ../OUT.PRN", 1,
       "File/Printer open error: not a file name in this folder\n"
       "veltrand-pdt: VELTRAND.PORTS sets where each port leads; \"veltrand-pdt ports\" shows it\n"},
      {"print " + table + " 1 picture.png LPT2", 1,  // mapped to a device that is not there
       "Printer device does not exist\n"
       "veltrand-pdt: VELTRAND.PORTS sets where each port leads; \"veltrand-pdt ports\" shows it\n"},
      {"print " + table + " 1 odd.png OUT.PRN", 1, "veltrand-pdt: odd.png: pixel (0, 0) has the colour #123456"},
      {"print " + table + " x picture.png OUT.PRN", 2, "veltrand-pdt: the record number is 1 to 32767"},
      {"list NO-SUCH.PDT", 1, "veltrand-pdt: cannot read NO-SUCH.PDT"},
      {"list .", 1, "veltrand-pdt: cannot read ."},
      {"build . T.PDT", 1, "veltrand-pdt: cannot read ."},
      {"frobnicate", 2, "veltrand-pdt: unknown command \"frobnicate\" (see veltrand-pdt --help)\n"},
  };
  for (const Failure& f : failures) {
    Result r = RunTool(f.arguments);
    EXPECT_EQ(r.exitCode, f.exitCode) << f.arguments;
    EXPECT_EQ(r.err.substr(0, f.message.size()), f.message) << f.arguments;
  }
}

TEST(Command, PrintsThroughATableWhosePathIsLongerThan64Characters) {
  support::ScratchDirectory dir;
  WritePicture("picture.png", 64, 16, graph::PaletteRGB(15));
  // The 70 letters alone exceed 64 characters, wherever the scratch directory lies.
  const std::string folder = std::filesystem::current_path().string() + "/" + std::string(70, 'd');
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(VELTRAND_PDT_PATH, folder + "/VELTRAND.PDT");
  ASSERT_EQ(RunTool(std::string("print ") + VELTRAND_PDT_PATH + " 1 picture.png SHORT.PRN").exitCode, 0);
  Result r = RunTool("print " + folder + "/VELTRAND.PDT 1 picture.png LONG.PRN");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Comparing with the print through the original path shows that the long path reached the same
  // table; an exit code of 0 would not prove that.
  EXPECT_EQ(support::ReadBytes("LONG.PRN"), support::ReadBytes("SHORT.PRN"));
  Result missing = RunTool("print " + folder + "/NO-SUCH.PDT 1 picture.png LONG.PRN");
  EXPECT_EQ(missing.exitCode, 1);
  // The whole of standard error is compared, so no second line may follow the message.
  EXPECT_EQ(missing.err, "Device table not found\n");
}

TEST(Command, BuildNamesTheSourceLineAndKeepsTheOldTable) {
  support::ScratchDirectory dir;
  support::WriteBytes("good.txt", support::TextBytes("record 1\n  name = \"X\"\n  bitsPerByte = 8\n"));
  support::WriteBytes("bad.txt", support::TextBytes("record 1\n  name = \"X\"\n  pins = 8\n"));
  EXPECT_EQ(RunTool("build good.txt T.PDT").exitCode, 0);
  const auto before = support::ReadBytes("T.PDT");
  EXPECT_EQ(before.size(), 444u);
  Result bad = RunTool("build bad.txt T.PDT");
  EXPECT_EQ(bad.exitCode, 1);
  // The tool puts the source's file name in front of the parser's message, which itself starts
  // with the line number.
  EXPECT_EQ(bad.err, "bad.txt:3: unknown field \"pins\"\n");
  // The failed build was aimed at the existing T.PDT, which must keep its old bytes.
  EXPECT_EQ(support::ReadBytes("T.PDT"), before);
  EXPECT_EQ(RunTool("list T.PDT").exitCode, 0);
  // The listing has to be copied out of stdout.txt first, because the next run empties that file
  // as it starts.
  support::WriteBytes("listed.txt", support::ReadBytes("stdout.txt"));
  EXPECT_EQ(RunTool("build listed.txt T2.PDT").exitCode, 0);
  EXPECT_EQ(support::ReadBytes("T2.PDT"), before);
}

}  // namespace
