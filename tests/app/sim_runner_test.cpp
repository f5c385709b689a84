// The harness: the text log format, snapshots, exit codes.
#include "app/sim_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim_script.h"
#include "platform/host/headless/headless.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"

namespace {

class SimRunnerTest : public support::FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(5)));
  }
  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  support::ScratchDirectory dir_;
};

TEST_F(SimRunnerTest, TextsWritesOneLinePerTextInTheLogFormat) {
  const sim::RunResult run = fixture::RunScriptText("texts log.txt\n");
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadFile("log.txt");
  // The LIST screen's left title: (X/4, 41 rowH) in the work area, 23 rows below the top on VGA.
  EXPECT_NE(log.find("\n159 474 15 default horiz 1 center center ALL STOCKS TAGGED\n"), std::string::npos);
  EXPECT_NE(log.find(" 14 small horiz 16 center center \"VELTRAND\"\n"), std::string::npos);
  EXPECT_NE(log.find(" default horiz 1 left bottom STOCK 005 "), std::string::npos);
}

// veltrand-sim streams the texts instead of keeping them: each texts command
// writes what it would have written from the log, and the log stays empty.
TEST_F(SimRunnerTest, StreamedTextsWriteWhatTheLogWould) {
  const sim::ParseResult parsed = sim::ParseScript("texts kept1.txt\nkey F3\ntexts kept2.txt\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  ASSERT_EQ(sim::RunScript(parsed.script).exitCode, 0);
  std::filesystem::rename("kept1.txt", "log1.txt");
  std::filesystem::rename("kept2.txt", "log2.txt");
  support::StartFresh();
  ASSERT_EQ(sim::RunScript(parsed.script, "", true).exitCode, 0);
  EXPECT_TRUE(headless::TextLog().empty());
  EXPECT_EQ(ReadFile("kept1.txt"), ReadFile("log1.txt"));
  EXPECT_EQ(ReadFile("kept2.txt"), ReadFile("log2.txt"));
  EXPECT_GT(ReadFile("kept2.txt").size(), ReadFile("kept1.txt").size());
}

TEST_F(SimRunnerTest, SnapshotsAtEachWaitAndAtTheEnd) {
  const sim::ParseResult parsed = sim::ParseScript("snap first.png\nkey DOWN\nsnap second.png\n");
  ASSERT_TRUE(parsed.ok);
  const sim::RunResult run = sim::RunScript(parsed.script, "final.png");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* name : {"first.png", "second.png", "final.png"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
  // The cursor moved between the two snapshots; the end is as the last snapshot.
  EXPECT_NE(ReadFile("first.png"), ReadFile("second.png"));
  EXPECT_EQ(ReadFile("second.png"), ReadFile("final.png"));
}

TEST_F(SimRunnerTest, AFailedCommandIsAScriptErrorOnItsLine) {
  const sim::RunResult run = fixture::RunScriptText("key DOWN\nsnap no/such/dir/a.png\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_NE(run.error.find("no/such/dir/a.png"), std::string::npos);
}

TEST_F(SimRunnerTest, TheProgramsOwnEndGivesItsExitCodeAndNamesTheFirstCommandNotRun) {
  struct Case {
    const char* what;
    const char* script;
    int exitCode;
    int errorLine;  // 0: no error
  };
  // clang-format off
  const Case cases[] = {
    {"EXIT PROGRAM as the last command",   "key F9\ntype 5\n",                       0, 0},
    {"EXIT PROGRAM before more commands",  "key F9\ntype 5\nkey F1\nsnap never.png\n", 1, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    const sim::RunResult run = fixture::RunScriptText(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(run.errorLine, c.errorLine) << c.what;
    EXPECT_EQ(run.error.empty(), c.errorLine == 0) << c.what << ": " << run.error;
  }
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

TEST_F(SimRunnerTest, AFailedStartKeepsItsExitCodeWhenCommandsAreLeft) {
  std::remove("VELTRAND.DAT");
  // The program ends at the message box; the rest of the script is never used.
  const sim::RunResult run = fixture::RunScriptText("key ENTER\nsnap never.png\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.endedEarly);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_NE(run.error.find("the program ended (exit code 1) before this command"), std::string::npos) << run.error;
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
