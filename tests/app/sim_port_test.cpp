// veltrand-sim's `port NAME FILE [STATUS]`: what the parser accepts and
// refuses, and a scripted print that lands in the file (or, for a port that is
// switched off, a message and an empty file).
#include <gtest/gtest.h>

#include "app/sim_script.h"
#include "platform/host/headless/headless.h"
#include "tests/support/page_check.h"
#include "tests/support/png_read.h"
#include "tests/support/print_fixture.h"

namespace {

struct ParseCase {
  const char* name;
  const char* script;
  bool ok;
  const char* port;  // expected name when ok
  const char* file;
  int status;
};

class PortCommand : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PortCommand, ParsesOrSaysWhy) {
  const ParseCase& c = GetParam();
  const sim::ParseResult result = sim::ParseScript(c.script);
  ASSERT_EQ(result.ok, c.ok) << result.error;
  if (!c.ok) {
    EXPECT_FALSE(result.error.empty());
    return;
  }
  ASSERT_EQ(result.script.ports.size(), 1u);
  EXPECT_EQ(result.script.ports[0].name, c.port);
  EXPECT_EQ(result.script.ports[0].file, c.file);
  EXPECT_EQ(result.script.ports[0].status, c.status);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, PortCommand, ::testing::Values(
  ParseCase{"parallel_ready", "port LPT1 out.prn\n",        true,  "LPT1", "out.prn", 0x90},
  ParseCase{"lower_case",     "PORT lpt3 x.bin\n",          true,  "LPT3", "x.bin",   0x90},
  ParseCase{"serial_ready",   "port COM2 s.bin\n",          true,  "COM2", "s.bin",   0x60},
  ParseCase{"decimal",        "port LPT2 p 32\n",           true,  "LPT2", "p",       32},
  ParseCase{"hex",            "port COM1 p 0x80 # off\n",   true,  "COM1", "p",       0x80},
  ParseCase{"after_input",    "key F1\nport LPT1 p\n",      false, "", "", 0},
  ParseCase{"no_file",        "port LPT1\n",                false, "", "", 0},
  ParseCase{"too_many",       "port LPT1 p 1 2\n",          false, "", "", 0},
  ParseCase{"unknown_port",   "port COM3 p\n",              false, "", "", 0},
  ParseCase{"status_too_big", "port LPT1 p 256\n",          false, "", "", 0},
  ParseCase{"bad_hex",        "port LPT1 p 0xG0\n",         false, "", "", 0},
  ParseCase{"twice",          "port LPT1 a\nport LPT1 b\n", false, "", "", 0}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

using printtest::ProgramTest;

TEST_F(ProgramTest, AScriptedPrintMatchesTheSnapshotOfTheScreen) {
  const sim::RunResult result = fixture::RunScriptText("port LPT1 printed.prn\nsnap before.png\nkey F8\n");
  EXPECT_EQ(result.exitCode, 0) << result.error;
  testpng::Picture picture;
  std::string error;
  ASSERT_TRUE(testpng::Read("before.png", picture, error)) << error;
  ASSERT_EQ(picture.height, 480);
  // Below the menu bar (covered by the notice line while printing) every dot is
  // the snapshot's pixel through the print patterns, on one page of the default
  // printer (record 1).
  const printdev_test::ScreenView view{picture.pixels.data(), picture.width, picture.height};
  printdev_test::ExpectOnePageOf(printdev_test::TableRecord(VELTRAND_PDT_PATH, 1), ReadFile("printed.prn"), view,
                                 printing::screenPatternTable, 480 / 20 + 1);
}

TEST_F(ProgramTest, AScriptedPortThatIsOffGetsNothing) {
  const sim::RunResult result = fixture::RunScriptText("port LPT1 printed.prn 0\nkey F8\n");
  EXPECT_EQ(result.exitCode, 0) << result.error;
  EXPECT_TRUE(LoggedText("Specified port does not exist."));
  EXPECT_TRUE(ReadFile("printed.prn").empty());
}

}  // namespace
