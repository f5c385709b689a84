// The printer dialog (rows by key and click, wrapping, F1/F2 and the menu bar
// accepting, a short table, a missing table) and the printer-port dialog
// (digits and clicks, DONE writing the file), reached from the UTIL screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/host/headless/sim_ports.h"
#include "platform/ports.h"
#include "print_fixture.h"
#include "ui/command.h"
#include "ui/controls.h"

namespace {

using printtest::ProgramTest;

std::vector<uint8_t> DeliveredTable() {
  std::ifstream in(VELTRAND_PDT_PATH, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string TableName(int record) {
  const std::vector<uint8_t> table = DeliveredTable();
  return std::string(table.begin() + (record - 1) * 444, table.begin() + (record - 1) * 444 + 24);
}

// An event of the printer dialog: a key or a click at a screen position.
struct Step {
  uint8_t scanCode;  // 0 for a click
  int x = 0, y = 0;
};

struct RowCase {
  const char* name;
  std::vector<Step> steps;  // after the dialog opened, before it is accepted
  uint8_t acceptKey;        // F1, F2, or 0 for a click on LIST F1
  int record;
};

class PrinterRows : public ProgramTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PrinterRows, StoreTheRecordAndItsNameAndKeepThePort) {
  const RowCase& c = GetParam();
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("Epson FX - 80", 1, "COM2"));
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('1');
  for (const Step& s : c.steps) {
    if (s.scanCode != 0) headless::QueueExtendedKey(s.scanCode);
    else headless::QueueClick(s.x, s.y);
  }
  if (c.acceptKey != 0) headless::QueueExtendedKey(c.acceptKey);
  else headless::QueueClick(30, 10);  // LIST F1 on the covered menu bar
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(printing::state.settings.recordNumber, c.record);
  EXPECT_EQ(printing::state.settings.printerName.Text(), TableName(c.record));
  EXPECT_EQ(printing::state.settings.portText.Text(), "COM2");
  const std::vector<uint8_t> file = ReadFile("VELTRAND.PRT");
  ASSERT_EQ(file.size(), 33u);
  EXPECT_EQ(file[0], 24);
  EXPECT_EQ(file[26], c.record);
  EXPECT_EQ(std::string(file.begin() + 29, file.end()), "COM2");
  EXPECT_TRUE(LoggedText("1: SELECT PRINTER: SET FOR " + TableName(c.record).substr(0, TableName(c.record).find('\0') + 1)));
}

// VGA rows are 11 pixels high; row r is hit by y from 11(r + 1) to 11(r + 2) - 1.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, PrinterRows, ::testing::Values(
  RowCase{"first",         {},                                      ui::kKeyF1, 1},
  RowCase{"down_twice",    {{ui::kKeyDown}, {ui::kKeyDown}},        ui::kKeyF1, 3},
  RowCase{"up_wraps",      {{ui::kKeyUp}},                          ui::kKeyF1, 6},
  RowCase{"down_wraps",    {{ui::kKeyUp}, {ui::kKeyDown}},          ui::kKeyF2, 1},
  RowCase{"click_row_3",   {{0, 300, 49}},                          ui::kKeyF1, 3},
  RowCase{"click_low",     {{0, 300, 400}},                         ui::kKeyF1, 6},
  RowCase{"menu_accepts",  {{ui::kKeyDown}},                        0,          2}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ProgramTest, AShortTableKeepsTheOtherRowsAndTheirRecordFailsToPrint) {
  const std::vector<uint8_t> table = DeliveredTable();
  WriteFile("VELTRAND.PDT", std::vector<uint8_t>(table.begin(), table.begin() + 2 * 444 + 100));
  ports::Simulate("LPT1", 0x90);
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('1');
  for (int i = 0; i < 2; ++i) headless::QueueExtendedKey(ui::kKeyDown);
  headless::QueueExtendedKey(ui::kKeyF1);
  headless::QueueExtendedKey(ui::kKeyF1);  // the LIST screen
  headless::QueueExtendedKey(ui::kKeyF8);
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(printing::state.printerNames[2], TableName(2));
  EXPECT_EQ(printing::state.printerNames[3], "");
  EXPECT_EQ(printing::state.settings.recordNumber, 3);
  EXPECT_TRUE(LoggedText("File read error."));
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());
}

TEST_F(ProgramTest, AMissingTableIsReportedAndStoredAsNotFound) {
  WriteFile("VELTRAND.PRT", printtest::SettingsFile("IBM Proprinter", 3, "COM1"));
  RemoveFile("VELTRAND.PDT");
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('1');
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("Device table not found."));
  EXPECT_TRUE(LoggedText("VELTRAND.PDT NOT IN CURRENT DIRECTORY."));
  EXPECT_TRUE(LoggedText("1: SELECT PRINTER: SET FOR VELTRAND.PDT Not Found."));
  EXPECT_TRUE(LoggedText("2: SELECT PRINTER PORT: SET FOR LPT1"));
  const std::vector<uint8_t> file = ReadFile("VELTRAND.PRT");
  ASSERT_EQ(file.size(), 33u);
  EXPECT_EQ(file[26], 1);
  EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 24), "VELTRAND.PDT Not Found.");
}

TEST_F(ProgramTest, APortDigitChoosesAndKeepsTheDialogOpen) {
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('2');
  headless::QueueChar('4');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("SELECT A PRINTER PORT FROM LIST"));
  EXPECT_EQ(printing::state.portChoice, 4);
  EXPECT_EQ(ui::controls.portMenu[4].selected, 1);
  EXPECT_EQ(ui::controls.portMenu[1].selected, 0);
  EXPECT_EQ(printing::state.settings.portText.Text(), "COM1");
  EXPECT_EQ(ReadFile("VELTRAND.PRT")[32], '1') << "the file still says LPT1 until DONE";
  EXPECT_EQ(ReadFile("VELTRAND.PRT")[29], 'L');
}

struct DoneCase {
  const char* name;
  bool click;  // click the buttons, else type the digits
  int port;    // entry chosen
  const char* text;
};

class PortDone : public ProgramTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(PortDone, WritesTheFileAndShowsThePortInTheMenu) {
  const DoneCase& c = GetParam();
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('2');
  auto choose = [&](int entry) {
    if (!c.click) {
      headless::QueueChar(static_cast<char>('0' + entry));
      return;
    }
    const ui::Button& b = ui::controls.portMenu[entry];  // laid out before the dialog opens
    headless::QueueClick(b.x1 + 1, b.y2 - 1);
  };
  // Positions come from the VGA layout, which is laid out once the program starts.
  ui::LayOutControls(639, 479);
  choose(c.port);
  choose(6);
  ASSERT_EQ(Run(), -1);
  const std::vector<uint8_t> file = ReadFile("VELTRAND.PRT");
  ASSERT_EQ(file.size(), 33u);
  EXPECT_EQ(std::string(file.begin() + 29, file.end()), c.text);
  EXPECT_TRUE(LoggedText(std::string("2: SELECT PRINTER PORT: SET FOR ") + c.text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ports, PortDone, ::testing::Values(
  DoneCase{"typed_com1",   false, 4, "COM1"},
  DoneCase{"typed_lpt3",   false, 3, "LPT3"},
  DoneCase{"clicked_com2", true,  5, "COM2"},
  DoneCase{"clicked_lpt2", true,  2, "LPT2"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
