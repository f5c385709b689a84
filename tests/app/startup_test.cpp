// Start-up of the main program on the headless host: the order of its steps,
// the title screen, and every failure path with its exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sim_runner.h"
#include "app/startup.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "ui/input.h"

namespace {

// IndexOf compares whole texts, so these must match the program's messages exactly, down to the
// two spaces after each comma.
constexpr const char* kReading = "READING BINARY STOCK DATA,  PLEASE WAIT.";
constexpr const char* kRanges = "CALCULATING RANGES,  PLEASE WAIT.";
constexpr const char* kInitial = "CALCULATING INITIAL PARAMETERS,  PLEASE WAIT.";
constexpr const char* kNoMemory =
    "NOT ENOUGH MEMORY TO LOAD STOCK DATA AND RUN PROGRAM. YOU NEED AT LEAST 420K.";

// Each test starts from fresh program state and a scratch folder with a good data file of 80
// stocks; the failure tests then remove, damage or shorten that file. Files are named relative to
// the current folder.
class StartUpTest : public support::FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(80)));
  }

  // Index in the text log of the first record with `text` and `color` (-1 when none).
  static int IndexOf(const std::string& text, int color = -1) {
    // The log is in drawing order, so comparing two indexes tells which text was drawn first. The
    // color matters because a message is erased by drawing it again in color 1: the same text then
    // appears twice, first in 15 and later in 1.
    const auto& log = headless::TextLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].text == text && (color < 0 || log[i].color == color)) return static_cast<int>(i);
    }
    return -1;
  }
  static bool Drew(const std::string& text) { return IndexOf(text) >= 0; }

  support::ScratchDirectory dir_;
};

TEST_F(StartUpTest, StepsRunInOrderUpToTheListScreen) {
  // With no commands the run goes through start-up and ends with exit code 0 once the first screen
  // is up.
  const sim::RunResult run = fixture::RunScriptText("");
  EXPECT_EQ(run.exitCode, 0);
  const int title = IndexOf("\"VELTRAND\"", 14);
  const int reading = IndexOf(kReading, 15), readingErased = IndexOf(kReading, 1);
  const int ranges = IndexOf(kRanges, 15), rangesErased = IndexOf(kRanges, 1);
  const int initial = IndexOf(kInitial, 15);
  const int menu = IndexOf("LIST F1");
  const int list = IndexOf("ALL STOCKS TAGGED");
  // IndexOf gives -1 for a missing text, which would pass the first "less than" below, so the
  // title must be found before the order is compared.
  ASSERT_GE(title, 0);
  EXPECT_LT(title, reading);
  EXPECT_LT(reading, readingErased);
  EXPECT_LT(readingErased, ranges);
  EXPECT_LT(ranges, rangesErased);
  EXPECT_LT(rangesErased, initial);
  EXPECT_EQ(IndexOf(kInitial, 1), -1);  // the last message is left for the first screen to cover
  EXPECT_LT(initial, menu);
  EXPECT_LT(menu, list);
  const graph::TextRecord& message = headless::TextLog()[reading];
  EXPECT_EQ(message.x, 319);
  // The row is a share of the last row in whole numbers: 479 * 18 / 20 is 8622 / 20, which gives
  // 431. The x of 319 is 639 / 2.
  EXPECT_EQ(message.y, 479 * 18 / 20);
  EXPECT_EQ(message.font, graph::SmallFont);
  EXPECT_EQ(message.size, 4);
  EXPECT_EQ(message.horiz, graph::CenterText);
  EXPECT_EQ(message.vert, graph::CenterText);
}

// What an earlier run in the same process changed (the LIST order and page, the
// PLOT settings, the method and window, the INDS screen's box) start-up puts
// back: a third run shows LIST, PLOT and INDS (after a PgDn) as the first did.
TEST_F(StartUpTest, ALaterRunInTheProcessStartsAsTheFirstDid) {
  const std::string look = "snap list.png\nkey f2\nsnap plot.png\nkey f6\nkey pgdn\nsnap inds.png\n";
  const std::vector<std::string> pictures = {"list.png", "plot.png", "inds.png"};
  ASSERT_EQ(fixture::RunScriptText(look).exitCode, 0);
  // The texts are copied and the pictures read into memory now, because the third run draws its
  // own texts and writes its pictures under the same three names.
  const std::vector<std::string> firstTexts = headless::TextsDrawn();
  std::vector<support::Bytes> first;
  for (const std::string& p : pictures) first.push_back(support::ReadBytes(p));

  const std::string change = "key f1\nkey pgdn\nkey f2\ntype p\ntype m\ntype f\nkey up\nkey f6\nkey pgdn\n";
  ASSERT_EQ(fixture::RunScriptText(change).exitCode, 0);
  ASSERT_EQ(fixture::RunScriptText(look).exitCode, 0);

  EXPECT_EQ(headless::TextsDrawn(), firstTexts);
  // Comparing inside EXPECT_TRUE makes a failure print the picture's name instead of the bytes of
  // both files.
  for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(support::ReadBytes(pictures[i]) == first[i]) << pictures[i];
}

TEST_F(StartUpTest, TitleScreenBuildsUpInThreeSteps) {
  uint64_t firstWait = 0;
  // The hook keeps the virtual time of the first wait for input only; 0 stands for "not yet seen",
  // so later waits leave the value alone. By that time the title has been drawn and its pauses
  // have passed.
  ui::waitHook = [&] {
    if (firstWait == 0) firstWait = headless::VirtualMilliseconds();
  };
  try {
    // This test calls the program directly, without the script runner, so it must catch RunEnded
    // itself, the exception by which the headless host stops a run.
    app::RunProgram();
  } catch (const headless::RunEnded&) {
  }
  // The hook is global and refers to the local firstWait, so it must be cleared before this test
  // returns.
  ui::waitHook = nullptr;
  EXPECT_EQ(firstWait, 450u);  // three pauses of 150 ms, nothing else pauses
  std::vector<int> nameX;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text == "THE VELTRAND") nameX.push_back(t.x);
  }
  // The name is drawn three times, each one pixel further left than the last.
  EXPECT_EQ(nameX, (std::vector<int>{319, 318, 317}));
  const int title = IndexOf("\"VELTRAND\"");
  ASSERT_GE(title, 0);
  const auto& log = headless::TextLog();
  EXPECT_EQ(log[title].size, 16);
  EXPECT_EQ(log[title + 1].x, 320);  // the shadow copies, one and two pixels down right
  EXPECT_EQ(log[title + 2].y, log[title].y + 2);
}

TEST_F(StartUpTest, MissingDataFileEndsWithAMessage) {
  std::remove("VELTRAND.DAT");
  // Removing the settings file first makes the last check meaningful: if the file exists
  // afterwards, this run wrote it.
  std::remove("VELTRAND.PRT");
  // The ENTER answers the message box, which waits for a key before the program ends.
  const sim::RunResult run = fixture::RunScriptText("key ENTER\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Drew(kReading));
  EXPECT_TRUE(Drew("VELTRAND.DAT NOT FOUND IN CURRENT DIRECTORY."));
  EXPECT_TRUE(Drew(std::filesystem::current_path().string())) << "the folder is named";
  EXPECT_TRUE(Drew("FOR THE SAMPLE: veltrand --home"));
  EXPECT_TRUE(Drew("FOR YOUR OWN: veltrand-data import-prices"));
  EXPECT_TRUE(Drew("PRESS ANY KEY OR BUTTON !"));
  EXPECT_FALSE(Drew(kRanges));
  EXPECT_FALSE(graph::GraphActive());
  EXPECT_FALSE(std::filesystem::exists("VELTRAND.PRT")) << "nothing is written in a folder without the data";
}

TEST_F(StartUpTest, DamagedDataFileEndsWithAMessage) {
  std::vector<uint8_t> bytes = fixture::StockFileBytes(fixture::NumberedStocks(3));
  // Only the first byte changes and the length stays whole, so this ends with exit code 1, not
  // with the read error 100 that a shortened file gives.
  bytes[0] = 135;  // no room left for the composite
  dir_.Write("VELTRAND.DAT", bytes);
  const sim::RunResult run = fixture::RunScriptText("key ENTER\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Drew("VELTRAND.DAT IS DAMAGED AND CANNOT BE USED."));
  EXPECT_FALSE(Drew(kRanges));
  EXPECT_FALSE(graph::GraphActive());
}

TEST_F(StartUpTest, ShortDataFileShowsItsMessageThenEndsWithTheReadError) {
  const std::vector<uint8_t> whole = fixture::StockFileBytes(fixture::NumberedStocks(3));
  // The cuts are an empty file, a single byte, half the file and all but the last byte, so even
  // one missing byte must count as a read error.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() - 1}) {
    dir_.Write("VELTRAND.DAT", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    ::testing::internal::CaptureStderr();
    const sim::RunResult run = fixture::RunScriptText("key ENTER\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exitCode, 100) << cut;
    EXPECT_TRUE(Drew("VELTRAND.DAT IS DAMAGED AND CANNOT BE USED.")) << cut;
    EXPECT_TRUE(Drew("PRESS ANY KEY OR BUTTON !")) << cut;
    EXPECT_FALSE(Drew(kRanges)) << cut;
    EXPECT_FALSE(graph::GraphActive()) << cut;
    EXPECT_NE(err.find("Runtime error 100 (disk read error) in file VELTRAND.DAT"), std::string::npos) << err;
  }
}

TEST_F(StartUpTest, LongFolderIsShortenedToFitTheBox) {
  std::string deep = "a-folder-with-a-rather-long-name";
  // Each name has 32 characters, so the three with their separators take 98, or 784 pixels at 8
  // each, far more than the box has room for.
  std::filesystem::create_directories(deep + "/" + deep + "/" + deep);
  const std::filesystem::path before = std::filesystem::current_path();
  // This folder has no data file, so the run shows the "not found" message, which names the
  // current folder.
  std::filesystem::current_path(deep + "/" + deep + "/" + deep);
  fixture::RunScriptText("key ENTER\n");
  // The run is over, so the test goes back to the scratch folder before checking; the relative
  // paths would otherwise start in the deep folder.
  std::filesystem::current_path(before);
  const std::string whole = (before / deep / deep / deep).string();
  bool shortened = false;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text.starts_with("...") && whole.ends_with(t.text.substr(3))) {
      shortened = true;
      // The room is 404 - 32 = 372 pixels, or 46 characters. The dots and the last folder name
      // take 3 + 32 = 35, so that name must survive uncut.
      EXPECT_LE(t.text.size() * 8, 404u - 32u) << t.text;  // the default font is 8 pixels a character
      EXPECT_TRUE(t.text.ends_with(deep)) << t.text;
    }
  }
  // Without this check the test would pass when no shortened text was drawn at all.
  EXPECT_TRUE(shortened);
}

TEST_F(StartUpTest, MouseChecks) {
  struct Case {
    const char* setup;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {"nomouse driver", "MOUSE DRIVER NOT FOUND. YOU MUST HAVE", "A MOUSE TO RUN VELTRAND V1.1."},
      {"nomouse device", "MOUSE NOT ATTACHED. YOU MUST HAVE A MOUSE", "TO RUN VELTRAND V1.1"},
  };
  for (const Case& c : cases) {
    const sim::RunResult run = fixture::RunScriptText(std::string(c.setup) + "\nkey ENTER\n");
    EXPECT_EQ(run.exitCode, 1) << c.setup;
    EXPECT_TRUE(Drew(c.line1)) << c.setup;
    EXPECT_TRUE(Drew(c.line2)) << c.setup;
    // The prompt does not offer a button here, unlike the data file messages, since there is no
    // mouse to press.
    EXPECT_TRUE(Drew("PRESS ANY KEY !")) << c.setup;
    EXPECT_FALSE(Drew(kReading)) << c.setup;  // the data is never read
    EXPECT_FALSE(graph::GraphActive()) << c.setup;
  }
}

TEST_F(StartUpTest, MemoryCheckBoundary) {
  // 49999 is the largest amount refused and 50000, below, the smallest accepted, so the two runs
  // pin the limit exactly.
  const sim::RunResult low = fixture::RunScriptText("freemem 49999\nkey ENTER\n");
  EXPECT_EQ(low.exitCode, 1);
  const int at = IndexOf(kNoMemory, 12);
  ASSERT_GE(at, 0);
  EXPECT_EQ(headless::TextLog()[at].x, 100);
  EXPECT_EQ(headless::TextLog()[at].y, 479 * 15 / 20);
  EXPECT_EQ(headless::TextLog()[at].font, graph::DefaultFont);
  // The title is missing, so the memory check comes before the title screen.
  EXPECT_FALSE(Drew("\"VELTRAND\""));
  ASSERT_FALSE(headless::ToneLog().empty());
  EXPECT_EQ(headless::ToneLog()[0].hertz, 880u);
  EXPECT_FALSE(graph::GraphActive());

  const sim::RunResult enough = fixture::RunScriptText("freemem 50000\n");
  EXPECT_EQ(enough.exitCode, 0);
  // This holds only because the text log starts anew with each run; the first run did draw the
  // message.
  EXPECT_FALSE(Drew(kNoMemory));
  EXPECT_TRUE(Drew("ALL STOCKS TAGGED"));
}

TEST_F(StartUpTest, GraphicsFailureReportsOnTheTerminal) {
  headless::SetDisplayFails(true);
  ::testing::internal::CaptureStdout();
  // With no display the program returns its exit code directly, so no RunEnded has to be caught
  // here.
  const int code = app::RunProgram();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("********************* GRAPHICS ERROR *************************\n"), std::string::npos);
  EXPECT_NE(out.find("Your system must have an EGA with 128K, a VGA,\n"
                     "or an IBM8514 graphics adaptor to run VELTRAND V2.0.\n"),
            std::string::npos);
  EXPECT_NE(out.find("Press any key to exit."), std::string::npos);
  EXPECT_FALSE(Drew("\"VELTRAND\""));
}

TEST_F(StartUpTest, EgaUsesItsOwnRows) {
  fixture::RunScriptText("mode ega\n");
  const int reading = IndexOf(kReading, 15);
  ASSERT_GE(reading, 0);
  // The same share is taken of the last EGA row: 349 * 18 / 20 gives 314, where VGA gives 431.
  EXPECT_EQ(headless::TextLog()[reading].y, 349 * 18 / 20);
}

}  // namespace
