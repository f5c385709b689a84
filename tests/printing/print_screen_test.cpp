// F8 on the result screens: the page the printed stream makes is the screen
// as the dump saw it (the notice line over the menu bar), the counter from the
// 18th line, the port and library messages with nothing sent, the Esc prompt,
// and the screen, menu bar and colour as they were before F8.
#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "tests/support/page_check.h"
#include "tests/support/print_fixture.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/input.h"
#include "ui/message.h"

namespace {

using printtest::ProgramTest;
using printtest::ScreenPixels;

// Percent texts of the counter, in drawing order.
std::vector<std::string> CounterTexts() {
  std::vector<std::string> found;
  for (const std::string& t : headless::TextsDrawn()) {
    const bool digits = t.size() >= 3 && t.find_first_not_of("0123456789", 1) == t.size() - 1;
    if (digits && t.front() == ' ' && t.back() == '%') found.push_back(t);
  }
  return found;
}

// Record n of the delivered table, which the fixture's folder holds.
std::vector<uint8_t> DeliveredRecord(int n) { return printdev_test::TableRecord(VELTRAND_PDT_PATH, n); }

// Expects the print on LPT1 through record n to be the screen's picture on one page.
void ExpectScreenPrinted(int n, const std::vector<uint8_t>& screen, int height) {
  const printdev_test::ScreenView view{screen.data(), 640, height};
  printdev_test::ExpectOnePageOf(DeliveredRecord(n), ports::SimulatedOutput("LPT1"), view,
                                 printing::screenPatternTable);
}

// Pixels that differ between two screens.
int ChangedPixels(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  int changed = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
  return changed + static_cast<int>(before.size() != after.size());
}

struct ScreenCase {
  const char* name;
  uint8_t key;  // function key of the screen; 0 for the LIST screen shown first
  int adapter;
  const char* firstCounter;  // 18 lines of 60 (VGA) or 44 (EGA)
};

class PrintEachScreen : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PrintEachScreen, PrintsTheScreenWithTheNoticeLineAndRestoresIt) {
  const ScreenCase& c = GetParam();
  ports::Simulate("LPT1", 0x90);
  size_t f8Event = 1;
  if (c.key != 0) {
    headless::QueueExtendedKey(c.key);
    f8Event = 2;
  }
  headless::QueueExtendedKey(ui::kKeyF8);
  ASSERT_EQ(Run(c.adapter), -1);
  const int height = graph::GetMaxY() + 1;

  const std::vector<uint8_t> before = ScreenBeforeEvent(f8Event);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(ChangedPixels(before, ScreenPixels()), 0) << "menu bar and PRNT button restored";

  const std::vector<std::string> counter = CounterTexts();
  ASSERT_FALSE(counter.empty());
  EXPECT_EQ(counter.front(), c.firstCounter);
  EXPECT_EQ(counter.back(), " 100%");
  EXPECT_EQ(counter.size(), static_cast<size_t>((height + 7) / 8 - 17));

  // What the dump read: the screen with the notice line over the menu bar.
  ui::DrawNoticeLine();
  const std::vector<uint8_t> printed = ScreenPixels();
  ExpectScreenPrinted(1, printed, height);  // Epson FX - 80, 8-pin columns
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, PrintEachScreen, ::testing::Values(
  ScreenCase{"list_vga", 0,          graph::VGA, " 30%"},
  ScreenCase{"list_ega", 0,          graph::EGA, " 40%"},
  ScreenCase{"plot_vga", ui::kKeyF2, graph::VGA, " 30%"},
  ScreenCase{"stat_vga", ui::kKeyF3, graph::VGA, " 30%"},
  ScreenCase{"crit_vga", ui::kKeyF4, graph::VGA, " 30%"},
  ScreenCase{"page_ega", ui::kKeyF5, graph::EGA, " 40%"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A row layout reads the menu bar's rows after the counter has appeared: the
// paper still shows the screen of F8 with the notice line, never the counter.
class RasterPrint : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(RasterPrint, ShowsTheScreenOfF8WithoutTheCounter) {
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("HP LaserJet 300 dpi", 2, "LPT1"));
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF8);
  ASSERT_EQ(Run(GetParam()), -1);
  ASSERT_FALSE(CounterTexts().empty());
  const int height = graph::GetMaxY() + 1;
  ui::DrawNoticeLine();
  const std::vector<uint8_t> printed = ScreenPixels();
  ExpectScreenPrinted(2, printed, height);  // one raster dot a pixel
}

INSTANTIATE_TEST_SUITE_P(Modes, RasterPrint, ::testing::Values(graph::VGA, graph::EGA),
                         [](const auto& info) { return std::string(info.param == graph::VGA ? "vga" : "ega"); });

TEST_F(ProgramTest, PrintingKeepsTheDrawingColour) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_EQ(Run(), -1);
  graph::SetColor(graph::LightGreen);
  printing::PrintScreen();
  EXPECT_EQ(graph::GetColor(), graph::LightGreen);
  EXPECT_EQ(ui::controls.menu[ui::kMenuPrnt].selected, 0);
  EXPECT_FALSE(ports::SimulatedOutput("LPT1").empty());
}

struct PortCase {
  const char* name;
  const char* port;      // port text of VELTRAND.PRT
  const char* simulated; // the port that exists
  uint8_t status;        // its BIOS status byte
  const char* line;      // second line of the message
};

class PortStates : public ProgramTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortStates, ShowTheirMessageAndSendNothing) {
  const PortCase& c = GetParam();
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("Epson FX - 80", 1, c.port));
  ports::Simulate(c.simulated, c.status);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('x');  // closes the message
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("Error encountered while trying to print."));
  EXPECT_TRUE(LoggedText(c.line));
  // A port that leads nowhere also says where the ports are set and shown.
  EXPECT_EQ(LoggedText("SEE VELTRAND.PORTS AND veltrand-pdt ports"),
            std::string(c.line) == "Specified port does not exist.");
  EXPECT_EQ(ports::SimulatedWriteCalls(c.simulated), 0u);
  EXPECT_TRUE(ports::SimulatedOutput(c.simulated).empty());
  EXPECT_TRUE(CounterTexts().empty());
  EXPECT_EQ(ChangedPixels(ScreenBeforeEvent(1), ScreenPixels()), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(States, PortStates, ::testing::Values(
  PortCase{"switched_off",  "LPT1", "LPT1", 0x00, "Specified port does not exist."},
  PortCase{"absent_port",   "LPT2", "LPT1", 0x90, "Specified port does not exist."},
  PortCase{"busy",          "LPT1", "LPT1", 0x10, "Specified port is not ready."},
  PortCase{"out_of_paper",  "LPT3", "LPT3", 0xB0, "Printer is out of paper or not ready."},
  PortCase{"io_error",      "LPT1", "LPT1", 0x88, "Printer has timed out or is not turned on."},
  PortCase{"serial_absent", "COM1", "COM1", 0x80, "Printer has timed out or is not turned on."},
  PortCase{"serial_parity", "COM2", "COM2", 0x64, "Serial port device error."}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ProgramTest, AnUnknownPortTextPrintsNothing) {
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("Epson FX - 80", 1, "NUL"));
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());
}

struct LibraryCase {
  const char* name;
  bool removeTable;
  int record;
  const char* message;
};

class LibraryErrors : public ProgramTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(LibraryErrors, ShowTheLibraryTextWithAFullStopAndPrintNothing) {
  const LibraryCase& c = GetParam();
  if (c.removeTable) RemoveFile("VELTRAND.PDT");
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("Epson FX - 80", c.record, "LPT1"));
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText(c.message));
  EXPECT_EQ(LoggedText("VELTRAND.PDT NOT IN CURRENT DIRECTORY."), c.removeTable);  // the missing table named
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());
  EXPECT_EQ(ChangedPixels(ScreenBeforeEvent(1), ScreenPixels()), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errors, LibraryErrors, ::testing::Values(
  LibraryCase{"missing_table",     true,  1,  "Device table not found."},
  LibraryCase{"record_past_end",   false, 99, "File read error."},
  LibraryCase{"record_zero",       false, 0,  "Invalid PDT or record out of range."}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ProgramTest, AFailureDuringTheDumpIsShownWithoutAFullStopAndStopsIt) {
  ports::Simulate("LPT1", 0x90);
  ports::SetSimulatedCapacity("LPT1", 300);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("File/Printer write error"));
  EXPECT_FALSE(LoggedText("File/Printer write error."));
  EXPECT_TRUE(CounterTexts().empty()) << "stopped before the 18th line";
}

TEST_F(ProgramTest, APrinterWhoseFirstSequenceFailsIsClosedAgain) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_EQ(Run(), -1);
  // Every byte is written at once and the device takes none: the first
  // sequence of OpenPrinter fails after the device was opened.
  ports::SetSimulatedCapacity("LPT1", 0);
  printdev::SetBufferSize(1);
  headless::QueueChar('x');  // closes the message
  printing::PrintScreen();
  EXPECT_TRUE(LoggedText("File/Printer write error."));
  EXPECT_FALSE(printdev::PrinterIsOpen());
  EXPECT_EQ(printdev::GetStatus(), 0);
  EXPECT_TRUE(CounterTexts().empty());
}

struct EscCase {
  const char* name;
  enum class Answer { LeftButton, RightButton, Key } answer;
  char key;
  bool continues;
};

class EscPrompt : public ProgramTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscPrompt, ContinuesOrStopsAndAlwaysEjects) {
  const EscCase& c = GetParam();
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueKey(27, 0x01);  // typed ahead: waiting when the first line is printed
  headless::WithPrevious();
  switch (c.answer) {
    case EscCase::Answer::LeftButton: headless::QueueClick(320, 300, 0); break;
    case EscCase::Answer::RightButton: headless::QueueClick(320, 300, 1); break;
    case EscCase::Answer::Key: headless::QueueChar(c.key); break;
  }
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("PRESS LEFT BUTTON OR \"C\" TO CONTINUE PRINTING,"));
  EXPECT_TRUE(LoggedText("OR RIGHT BUTTON OR ANY OTHER KEY TO ABORT."));
  // The prompt under those lines asks for no other answer.
  EXPECT_TRUE(LoggedText("THE PRINT WAITS FOR YOUR ANSWER."));
  EXPECT_FALSE(LoggedText("PRESS ANY KEY OR BUTTON !"));
  const std::vector<uint8_t> record = DeliveredRecord(1);
  const auto paper = printdev_test::RenderForRecord(record, ports::SimulatedOutput("LPT1"));
  EXPECT_EQ(paper.error, "");
  EXPECT_TRUE(paper.problems.empty()) << paper.problems.front();
  EXPECT_EQ(paper.pagesEjected, 1);
  const std::vector<std::string> counter = CounterTexts();
  if (c.continues) {
    ASSERT_FALSE(counter.empty());
    EXPECT_EQ(counter.back(), " 100%");
  } else {
    EXPECT_TRUE(counter.empty());
    ASSERT_EQ(paper.pages.size(), 1u);
    EXPECT_LT(printdev_test::InkedBox(paper.pages[0]).bottom, printdev_test::PrintOrigin(record).y + 8)
        << "one band printed";
  }
}

// A printer that stops taking data within the first line: the Esc typed ahead brings
// the same prompt while the program waits for the printer, and stopping there ends
// the print at once, with no write error and no wait for the printer's 30 seconds.
TEST_F(ProgramTest, EscWhileThePrinterTakesNoDataStopsThePrint) {
  ports::Simulate("LPT1", 0x90);
  ports::SetSimulatedStall("LPT1", 100);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueKey(27, 0x01);
  headless::WithPrevious();
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("PRESS LEFT BUTTON OR \"C\" TO CONTINUE PRINTING,"));
  EXPECT_FALSE(LoggedText("File/Printer write error"));
  EXPECT_EQ(ports::SimulatedOutput("LPT1").size(), 100u);
  EXPECT_TRUE(CounterTexts().empty());
  EXPECT_LT(headless::VirtualMilliseconds(), printdev::kStallTicks * 1000 / 18);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, EscPrompt, ::testing::Values(
  EscCase{"left_button",  EscCase::Answer::LeftButton,  0,   true},
  EscCase{"lower_c",      EscCase::Answer::Key,         'c', true},
  EscCase{"upper_c",      EscCase::Answer::Key,         'C', true},
  EscCase{"right_button", EscCase::Answer::RightButton, 0,   false},
  EscCase{"other_key",    EscCase::Answer::Key,         'x', false}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ProgramTest, OtherKeysDuringThePrintAreDropped) {
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('q');
  headless::WithPrevious();
  ASSERT_EQ(Run(), -1);
  EXPECT_FALSE(LoggedText("PRESS LEFT BUTTON OR \"C\" TO CONTINUE PRINTING,"));
  EXPECT_EQ(CounterTexts().back(), " 100%");
  EXPECT_FALSE(ui::KeyWaiting());
}

TEST_F(ProgramTest, InfoScreensDoNotPrint) {
  ports::Simulate("LPT1", 0x90);
  for (uint8_t screen : {ui::kKeyF6, ui::kKeyF7, ui::kKeyF9}) {
    headless::QueueExtendedKey(screen);
    headless::QueueExtendedKey(ui::kKeyF8);
    headless::QueueChar('x');
    headless::QueueExtendedKey(ui::kKeyF1);
  }
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(TextsStartingWith("THIS SCREEN DOES NOT PRINT.").size(), 3u);
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());
}

}  // namespace
