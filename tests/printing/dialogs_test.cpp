// The printer dialog (rows by key and click, wrapping, F1/F2 and the menu bar
// accepting, a short table, a missing table) and the printer-port dialog
// (digits and clicks, DONE writing the file), reached from the UTIL screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <iterator>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "tests/support/print_fixture.h"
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

// An event of the printer dialog: a key, a click at a screen position, or a
// turn of the wheel.
struct Step {
  uint8_t scanCode;  // 0 for a click or the wheel
  int x = 0, y = 0;
  int wheel = 0;     // steps of the wheel, + towards the user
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
    else if (s.wheel != 0) headless::QueueWheel(s.wheel);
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
  RowCase{"menu_accepts",  {{ui::kKeyDown}},                        0,          2},
  RowCase{"wheel_down_2",  {{0, 0, 0, 2}},                          ui::kKeyF1, 3},  // the wheel is Down and Up
  RowCase{"wheel_up_wraps",{{0, 0, 0, -1}},                         ui::kKeyF1, 6}),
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

TEST_F(ProgramTest, AMissingTableIsReportedAndTheSettingsStay) {
  const std::vector<uint8_t> settings = printtest::SettingsFile("IBM Proprinter", 3, "COM1");
  WriteFile("VELTRAND.PRT", settings);
  RemoveFile("VELTRAND.PDT");
  headless::QueueExtendedKey(ui::kKeyF9);
  headless::QueueChar('1');
  headless::QueueChar('x');
  ASSERT_EQ(Run(), -1);
  EXPECT_TRUE(LoggedText("Device table not found."));
  EXPECT_TRUE(LoggedText("VELTRAND.PDT NOT IN CURRENT DIRECTORY."));
  EXPECT_TRUE(LoggedText("1: SELECT PRINTER: SET FOR IBM Proprinter"));
  EXPECT_TRUE(LoggedText("2: SELECT PRINTER PORT: SET FOR COM1"));
  EXPECT_EQ(ReadFile("VELTRAND.PRT"), settings);
}

struct KeyPress {
  uint8_t scanCode;  // an extended key, else 0
  char character;    // an ordinary key
};

// The dialogs open on the current printer and port, Esc leaves them without a
// change, and a dialog left with no new choice does not write VELTRAND.PRT.
struct KeepCase {
  const char* name;
  int record;                // of VELTRAND.PRT before the run
  const char* port;          // of VELTRAND.PRT before the run
  std::vector<KeyPress> keys;  // after F9: the dialog's digit and its keys
  int shownRow;              // the printer row highlighted last, 0 when the port dialog was used
  int shownPort;             // the port entry shown pressed last
  bool written;              // VELTRAND.PRT written again
  int record2;               // the settings after the run
  const char* port2;
};

class KeepChoice : public ProgramTest, public ::testing::WithParamInterface<std::tuple<KeepCase, int>> {};

// Whether row r of the printer list shows the highlight: the middle of its
// left edge, colour 0 shifted by 10.
bool RowHighlighted(int r) {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const int rh = (Y + 21) / 42;  // round(Y / 42)
  const int x = X / 3 - 2, y = Y / 20 + (r - 1) * rh + 1 + rh / 2;
  return printtest::ScreenPixels()[y * graph::FramebufferWidth() + x] == 10;
}

TEST_P(KeepChoice, OpensOnTheCurrentOnesAndWritesOnlyAChoice) {
  const KeepCase& c = std::get<0>(GetParam());
  const std::vector<uint8_t> before = printtest::SettingsFile(TableName(c.record), c.record, c.port);
  WriteFile("VELTRAND.PRT", before);
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time("VELTRAND.PRT", old);
  headless::QueueExtendedKey(ui::kKeyF9);
  for (const KeyPress& k : c.keys) {
    if (k.scanCode != 0) headless::QueueExtendedKey(k.scanCode);
    else headless::QueueChar(k.character);
  }
  ASSERT_EQ(Run(std::get<1>(GetParam())), -1);
  if (c.shownRow != 0) {
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(RowHighlighted(r), r == c.shownRow) << "row " << r;
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ui::controls.portMenu[k].selected, k == c.shownPort ? 1 : 0) << "port " << k;
  EXPECT_EQ(printing::state.settings.recordNumber, c.record2);
  EXPECT_EQ(printing::state.settings.portText.Text(), c.port2);
  EXPECT_EQ(std::filesystem::last_write_time("VELTRAND.PRT") != old, c.written);
  if (!c.written) {
    EXPECT_EQ(ReadFile("VELTRAND.PRT"), before);
  }
}

KeyPress Ch(char c) { return KeyPress{0, c}; }
KeyPress Ext(uint8_t scanCode) { return KeyPress{scanCode, 0}; }
// clang-format off
INSTANTIATE_TEST_SUITE_P(Dialogs, KeepChoice, ::testing::Combine(::testing::Values(
  KeepCase{"printer_opens_on_3",  3, "LPT1", {Ch('1')},                                         3, 1, false, 3, "LPT1"},
  KeepCase{"printer_esc",         3, "LPT1", {Ch('1'), Ch(27)},                                 0, 1, false, 3, "LPT1"},
  KeepCase{"printer_moved_esc",   5, "LPT2", {Ch('1'), Ext(ui::kKeyDown), Ch(27)},              0, 1, false, 5, "LPT2"},
  KeepCase{"printer_f1_keeps_3",  3, "LPT1", {Ch('1'), Ext(ui::kKeyF1)},                        0, 1, true, 3, "LPT1"},
  KeepCase{"printer_up_from_3",   3, "LPT1", {Ch('1'), Ext(ui::kKeyUp), Ext(ui::kKeyF1)},       0, 1, true, 2, "LPT1"},
  KeepCase{"port_opens_on_com2",  1, "COM2", {Ch('2')},                                         0, 5, false, 1, "COM2"},
  KeepCase{"port_esc",            1, "COM2", {Ch('2'), Ch(27)},                                 0, 5, false, 1, "COM2"},
  KeepCase{"port_chosen_esc",     1, "LPT3", {Ch('2'), Ch('4'), Ch(27)},                        0, 3, false, 1, "LPT3"},
  KeepCase{"port_done_unchanged", 1, "COM1", {Ch('2'), Ch('6')},                                0, 4, false, 1, "COM1"},
  KeepCase{"port_chosen_done",    1, "COM1", {Ch('2'), Ch('2'), Ch('6')},                       0, 2, true, 1, "LPT2"}),
  ::testing::Values(graph::VGA, graph::EGA)),
  [](const auto& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == graph::VGA ? "_vga" : "_ega");
  });
// clang-format on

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
