// Port names, port states through simulated and mapped ports, the wait for a busy
// printer, opening, buffering and writing, and the errors of each.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/machine/bios.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/state.h"
#include "tests/support/case_name.h"
#include "tests/support/record_builder.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch.h"

using namespace printdev;
using namespace printdev_test;

namespace {

// Exercises the printer library from port name to written bytes, first on simulated ports and then
// on files and devices named in a port map. Each sequence in this record is a readable word, so
// the output shows what was sent and when: INIT on opening, then the data, EJECT if ClosePrinter
// is given 1, and RESET on closing. The library, the simulation and the virtual clock are global,
// so the fixture resets them before each of its tests. Once one port is simulated the others count
// as absent, so the port map tests simulate nothing.
std::vector<uint8_t> TestTable() {
  RecordSpec spec;
  spec.sequences[0] = "INIT";
  spec.sequences[1] = "RESET";
  spec.sequences[6] = "EJECT";
  return BuildRecord(spec);
}

// The library with a one-record memory table and nothing simulated yet.
class PortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ports::ResetSimulation();
    // The record is kept in the fixture, so its bytes stay in place for as long as the test
    // prints.
    table_ = TestTable();
    InitPrinterLibrary(PicturePixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
    UseMemoryTable(table_.data(), 1);
  }
  // A simulation left on would make the real ports of a later test look absent.
  void TearDown() override { ports::ResetSimulation(); }
  std::vector<uint8_t> table_;
};

struct NameCase {
  const char* name;
  // Type 1 is a parallel port, 2 a serial one. 0 with number 0 means the name is no port and will
  // be taken as a file.
  int type, number;
};

// Derives from the plain gtest class, as choosing a port by name needs neither a table nor a
// simulated port.
class PortNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortNames, SelectTheirPort) {
  // No case expects LPT3, so a name that is ignored, instead of setting or clearing the port,
  // shows up as 1, 3.
  SetPortFromName("LPT3");
  SetPortFromName(GetParam().name);
  EXPECT_EQ(GetPortType(), GetParam().type);
  EXPECT_EQ(GetPortNumber(), GetParam().number);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, PortNames, ::testing::Values(
  NameCase{"lpt2",       1, 2},
  NameCase{"PRN",        1, 1},
  NameCase{"LPT1",       1, 1},
  NameCase{"AUX",        2, 1},
  NameCase{"COM4",       2, 4},
  NameCase{"com2",       2, 2},
  NameCase{"LPT12",      0, 0},
  NameCase{"OUTPUT.PRN", 0, 0},
  NameCase{"COM5",       0, 0},
  NameCase{"",           0, 0}),
  support::NamedBy<&NameCase::name>);
// clang-format on

struct StatusCase {
  const char* what;
  const char* port;
  int type, number;
  // As the BIOS returns it. For LPT: 80 not busy, 20 out of paper, 10 selected, 08 error, 01
  // time-out. For COM: 80 time-out, 08 framing, 04 parity, 02 overrun.
  uint8_t statusByte;
  // Changes how busy is reported: the byte 10 gives state 2 with a wait of 60 and state 0 with
  // 64801.
  uint16_t waitTicks;
  // 0 ready, 1 absent, 2 busy, 3 out of paper, 4 error or time-out, 5 a serial line error.
  int state;
};

// The parameter comes in through WithParamInterface because PortsTest is already a gtest Test;
// TestWithParam would bring in a second one.
class PortStates : public PortsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PortStates, FollowTheBiosBits) {
  ports::Simulate(GetParam().port, GetParam().statusByte);
  SetWaitTicks(GetParam().waitTicks);
  // Bits are weighed in order, not one by one: 30 has the not-busy bit clear as well as paper out
  // set, and must come out as 3, not 2.
  EXPECT_EQ(PortStatus(GetParam().type, GetParam().number), GetParam().state);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bits, PortStates, ::testing::Values(
  StatusCase{"lpt_ready",               "LPT1", 1, 1, 0x90, 60,    0},
  StatusCase{"lpt_busy",                "LPT2", 1, 2, 0x10, 60,    2},
  StatusCase{"lpt_busy_waited_for",     "LPT2", 1, 2, 0x10, 64801, 0},
  StatusCase{"lpt_absent",              "LPT1", 1, 1, 0x00, 60,    1},
  StatusCase{"lpt_bits_1_and_2_only",   "LPT1", 1, 1, 0x06, 60,    1},   // bits 1 and 2 are ignored
  StatusCase{"lpt_out_of_paper",        "LPT1", 1, 1, 0x30, 60,    3},
  StatusCase{"lpt_error",               "LPT1", 1, 1, 0x88, 60,    4},
  StatusCase{"lpt_time_out_alone",      "LPT3", 1, 3, 0x01, 60,    2},   // time-out bit alone counts as busy
  StatusCase{"com_ready",               "COM1", 2, 1, 0x60, 60,    0},
  StatusCase{"com_time_out",            "COM2", 2, 2, 0x80, 60,    4},
  StatusCase{"com_overrun",             "COM1", 2, 1, 0x02, 60,    5},
  StatusCase{"com_framing_error",       "COM4", 2, 4, 0x08, 60,    5},
  StatusCase{"no_port",                 "LPT1", 0, 0, 0x00, 60,    0},   // no port: no check
  StatusCase{"port_type_3",             "LPT1", 3, 1, 0x00, 60,    0}),
  support::NamedBy<&StatusCase::what>);
// clang-format on

struct KernelCase {
  const char* what;
  int kernelStatus;  // LPGETSTATUS: 0x80 not busy, 0x40 ack, 0x20 paper out, 0x10 selected, 0x08 no error
  // A USB printer is not judged by the not-busy bit. 18 lacks it and is ready over USB, while 58
  // lacks it on a parallel port and is busy.
  bool usb;
  int state;         // PortStatus of the BIOS byte made from it
};

class KernelStatus : public PortsTest, public ::testing::WithParamInterface<KernelCase> {};

TEST_P(KernelStatus, GivesTheBiosStates) {
  // The converted byte goes through a simulated port, so conversion and interpretation are tested
  // together without a device. The error bit has opposite senses on the two sides: the kernel's C0
  // has 08 clear, which means an error, and must end as state 4.
  ports::Simulate("LPT1", ports::BiosPrinterStatus(GetParam().kernelStatus, GetParam().usb));
  EXPECT_EQ(PortStatus(1, 1), GetParam().state);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Printers, KernelStatus, ::testing::Values(
  KernelCase{"ready",                 0xD8, false, 0},
  KernelCase{"busy",                  0x58, false, 2},
  KernelCase{"out of paper",          0xF8, false, 3},
  KernelCase{"offline with an error", 0xC0, false, 4},
  KernelCase{"USB ready, no busy",    0x18, true,  0},
  KernelCase{"USB out of paper",      0x38, true,  3},
  KernelCase{"USB error",             0x10, true,  4}),
  support::NamedBy<&KernelCase::what>);
// clang-format on

TEST_F(PortsTest, UnsimulatedPortsAreAbsentWhileSimulating) {
  // One simulated port is enough to cut the test off from the machine's own ports.
  ports::Simulate("LPT1", 0x90);
  EXPECT_EQ(PortStatus(1, 2), 1);
  // An absent serial port gives 4, the time-out state, where an absent parallel port gives 1.
  EXPECT_EQ(PortStatus(2, 1), 4);
  EXPECT_EQ(PortStatus(1, 0), 1);  // port number 0 is no printer
}

struct OpenFailure {
  const char* what;
  const char* port;
  uint8_t statusByte;
  // Follows the port state: 1 becomes DeviceDoesNotExist, 2 PrinterNotReady, 3 PrinterOutOfPaper,
  // 4 PrinterTimeOut and 5 SerialPortError.
  uint16_t code;
};

class OpenFailures : public PortsTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailures, StopBeforeTheDeviceIsTouched) {
  ports::Simulate(GetParam().port, GetParam().statusByte);
  EXPECT_FALSE(OpenPrinter(GetParam().port, 1));
  EXPECT_EQ(GetStatus(), GetParam().code);
  EXPECT_EQ(StatusMessage(), StatusMessageFor(GetParam().code));
  EXPECT_FALSE(PrinterIsOpen());
  // The check comes before the INIT sequence, so not even one write may have been tried.
  EXPECT_EQ(ports::SimulatedWriteCalls(GetParam().port), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(States, OpenFailures, ::testing::Values(
  OpenFailure{"lpt_absent",       "LPT1", 0x00, DeviceDoesNotExist},
  OpenFailure{"lpt_busy",         "LPT1", 0x10, PrinterNotReady},
  OpenFailure{"lpt_out_of_paper", "LPT2", 0x20, PrinterOutOfPaper},
  OpenFailure{"lpt_error",        "LPT1", 0x88, PrinterTimeOut},
  OpenFailure{"com_time_out",     "COM1", 0x80, PrinterTimeOut},
  OpenFailure{"com_parity_error", "COM2", 0x04, SerialPortError}),
  support::NamedBy<&OpenFailure::what>);
// clang-format on

TEST_F(PortsTest, BusyPrinterIsWaitedForOnce) {
  ports::Simulate("LPT1", 0x10);
  // The clock is virtual, so the wait can be compared with an exact number of ticks.
  const uint32_t before = bios::TickCount();
  EXPECT_FALSE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(GetStatus(), PrinterNotReady);
  // SetWaitTicks is not called here: 60 is the wait the library starts with.
  EXPECT_EQ(bios::TickCount() - before, 60u);
  // One read finds the printer busy, the second comes after the wait and decides.
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 2u);
}

TEST_F(PortsTest, WaitRunsThroughTheWrapOfTheTickWord) {
  // Move the virtual clock to tick 65530.
  headless::AdvanceClock((65530ull * 65536000 + 1193179) / 1193180);
  // The sum above turns ticks of 65536/1193180 second into milliseconds and rounds up. Tick 65530
  // begins at 3,599,267.57 ms; cut to 3,599,267 the clock would still stand at 65529. The ull is
  // needed as the product does not fit in 32 bits.
  ASSERT_EQ(bios::TickWord(), 65530);
  SetWaitTicks(60);
  WaitTicks();
  EXPECT_EQ(bios::TickCount(), 65590u);
  // 65590 - 65536 = 54. A wait that compared the 16-bit word with 65530 + 60 would never end.
  EXPECT_EQ(bios::TickWord(), 54);
}

TEST_F(PortsTest, APrintGoesToTheSimulatedPortInOrder) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_TRUE(OpenPrinter("lpt1", 1));
  EXPECT_TRUE(PrinterIsOpen());
  const uint8_t crlf[] = {0x0D, 0x0A};
  EXPECT_TRUE(SendBytes(crlf, 2));
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());  // still buffered
  // Closing sends EJECT and RESET through the same buffer and then empties it, which is when the
  // port sees the bytes.
  EXPECT_TRUE(ClosePrinter(1));
  EXPECT_FALSE(PrinterIsOpen());
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INIT\r\nEJECTRESET"));
  // PRN is another name for LPT1, in the simulation too.
  EXPECT_EQ(ports::SimulatedOutput("PRN"), ports::SimulatedOutput("LPT1"));
}

TEST_F(PortsTest, BufferLimitOneWritesEveryByteAfterItsOwnCheck) {
  ports::Simulate("LPT1", 0x90);
  // Has to come before the open, since INIT already goes through the buffer.
  SetBufferSize(1);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(ports::SimulatedWriteCalls("LPT1"), 4u);  // "INIT"
  // With one byte to a write, the port is checked anew before each: 1 + 4.
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 5u);  // the open's check and one a byte
  ClosePrinter(0);
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INITRESET"));
}

TEST_F(PortsTest, BufferSizeOutsideOneTo256ChangesNothing) {
  for (int n : {0, 300, -1, 257}) {
    SetBufferSize(n);
    // A refused size leaves the limit that was in force. It is not moved to the nearest end of the
    // range.
    EXPECT_EQ(state.bufferLimit, 256) << n;
  }
  SetBufferSize(1);
  EXPECT_EQ(state.bufferLimit, 1);
  SetBufferSize(256);
  EXPECT_EQ(state.bufferLimit, 256);
}

TEST_F(PortsTest, FullBufferIsWrittenAt256Bytes) {
  ports::Simulate("COM1", 0x60);
  ASSERT_TRUE(OpenPrinter("COM1", 1));
  // INIT is already in the buffer: 4 + 252 = 256 fills it exactly, and it must be written then,
  // not when a 257th byte arrives.
  std::vector<uint8_t> block(252, 'x');
  SendBytes(block.data(), static_cast<int>(block.size()));
  EXPECT_EQ(ports::SimulatedOutput("COM1").size(), 256u);
  ClosePrinter(0);
  // The five bytes of RESET come on top of the 256.
  EXPECT_EQ(ports::SimulatedOutput("COM1").size(), 261u);
}

TEST_F(PortsTest, ShortWriteGivesCode3) {
  ports::Simulate("LPT1", 0x90);
  // The port takes three bytes and no more. Opening still succeeds, because the four of INIT wait
  // in the buffer; the short write happens at the close.
  ports::SetSimulatedCapacity("LPT1", 3);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  ClosePrinter(0);
  EXPECT_EQ(GetStatus(), FileWriteError);
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INI"));
}

TEST_F(PortsTest, PortErrorWhileFlushingStillWrites) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  // Paper runs out between open and flush, while INIT is still in the buffer.
  ports::SetSimulatedStatus("LPT1", 0x20);
  EXPECT_FALSE(FlushOutput());
  EXPECT_EQ(GetStatus(), PrinterOutOfPaper);
  // The failed check is reported but does not hold back the data, so a caller must not send the
  // same bytes again on a false result.
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INIT"));
}

TEST_F(PortsTest, SimulatedPortCanWriteToAFile) {
  support::ScratchDirectory dir;
  ports::Simulate("COM2", 0x60, dir.path() + "/sink.bin");
  ASSERT_TRUE(OpenPrinter("COM2", 1));
  ClosePrinter(0);
  EXPECT_EQ(support::ReadBytes(dir.path() + "/sink.bin"), support::TextBytes("INITRESET"));
}

TEST_F(PortsTest, OtherNamesAreFilesInTheCurrentDirectoryWithoutChecks) {
  support::ScratchDirectory dir;
  ports::Simulate("LPT1", 0x00);  // every port switched off: a file needs no port
  // The old file is longer than the 14 bytes of the print, so leftovers would show if it were
  // overwritten without being emptied.
  support::WriteBytes("OUTPUT.PRN", support::TextBytes("old contents, longer than the new"));
  ASSERT_TRUE(OpenPrinter("OUTPUT.PRN", 1));
  EXPECT_EQ(GetPortType(), 0);
  ClosePrinter(1);
  EXPECT_EQ(GetStatus(), StatusOkay);
  EXPECT_EQ(support::ReadBytes("OUTPUT.PRN"), support::TextBytes("INITEJECTRESET"));
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 0u);
}

struct RefusedName {
  const char* what;
  // Several of these are ordinary file names to a POSIX system, such as C:OUT.PRN, sub\OUT.PRN and
  // OUT..PRN. They are refused all the same.
  const char* target;
};

class RefusedNames : public PortsTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNames, GiveCode1AndCreateNothing) {
  support::ScratchDirectory dir;
  // The folder exists, so a path into it is turned down for its form and not because the folder is
  // missing.
  std::filesystem::create_directory("sub");
  EXPECT_FALSE(OpenPrinter(GetParam().target, 1));
  EXPECT_EQ(GetStatus(), FileOpenError);
  EXPECT_FALSE(PrinterIsOpen());
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, RefusedNames, ::testing::Values(
  RefusedName{"in_a_folder",          "sub/OUT.PRN"},
  RefusedName{"in_the_parent",        "../OUT.PRN"},
  RefusedName{"the_parent",           ".."},
  RefusedName{"in_a_folder_DOS_style", "sub\\OUT.PRN"},
  RefusedName{"on_a_drive",           "C:OUT.PRN"},
  RefusedName{"absolute",             "/tmp/OUT.PRN"},
  RefusedName{"two_dots",             "OUT..PRN"},
  RefusedName{"empty",                ""},
  RefusedName{"a_folder",             "sub"}),
  support::NamedBy<&RefusedName::what>);
// clang-format on

// ---- the port map on the real (not simulated) path ----

TEST_F(PortsTest, PortMapFileSendsAPortToAFile) {
  support::ScratchDirectory dir;
  // Covers the format in one go: a comment on its own line and after a target, a line without a
  // setting, a port that does not exist, a lower-case name, no spaces around the equals sign and a
  // CR at the end.
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("# printers of this machine\n"
                                    "LPT2 = page.prn   # raw stream for lp -o raw\n"
                                    "nonsense line\n"
                                    "LPT9 = ignored.prn\n"
                                    "  com1=serial.out\r\n"));
  EXPECT_EQ(ports::PortTarget("LPT2"), "page.prn");
  // AUX finds the entry written for com1, as both mean the first serial port.
  EXPECT_EQ(ports::PortTarget("AUX"), "serial.out");
  EXPECT_EQ(PortStatus(1, 2), 0);  // a file is always ready
  EXPECT_EQ(PortStatus(2, 1), 0);
  ASSERT_TRUE(OpenPrinter("LPT2", 1));
  ClosePrinter(0);
  EXPECT_EQ(support::ReadBytes("page.prn"), support::TextBytes("INITRESET"));
  EXPECT_FALSE(std::filesystem::exists("ignored.prn"));
}

TEST_F(PortsTest, MissingDeviceIsState1AndOpensNothing) {
  support::ScratchDirectory dir;
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = /dev/no-such-printer\nCOM2 = /dev/no-such-tty\n"));
  EXPECT_EQ(PortStatus(1, 1), 1);
  // As with simulated ports, a missing serial device shows as a time-out, not as absent.
  EXPECT_EQ(PortStatus(2, 2), 4);
  EXPECT_FALSE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(GetStatus(), DeviceDoesNotExist);
  // An open that creates missing files would have left an ordinary file under /dev.
  EXPECT_FALSE(std::filesystem::exists("/dev/no-such-printer"));
}

TEST_F(PortsTest, MapTargetsOutsideDevicesAndTheCurrentDirectoryAreRefused) {
  support::ScratchDirectory dir;
  std::filesystem::create_directory("sub");
  support::WriteBytes("victim", support::TextBytes("keep"));
  std::filesystem::create_symlink(std::filesystem::absolute("victim"), "sub/link");
  // LPT3 and COM1 begin with /dev/ and climb out of it again. relative_path() drops the leading
  // slash, so the absolute path of the file can follow the "..".
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = sub/page.prn\n"
                                    "LPT2 = ../page.prn\n"
                                    "LPT3 = /dev/../" + std::filesystem::absolute("victim").relative_path().string() + "\n"
                                    "COM1 = /dev/null/../../" + std::filesystem::absolute("sub/link").relative_path().string() + "\n"));
  for (const char* port : {"LPT1", "LPT2", "LPT3"}) {
    // Without this the code of the port before could pass for that of the present one.
    ClearStatus();
    EXPECT_FALSE(OpenPrinter(port, 1)) << port;
    // The refusal may come from the port check or from the open itself; either code will do.
    EXPECT_TRUE(GetStatus() == FileOpenError || GetStatus() == DeviceDoesNotExist) << port << " " << GetStatus();
  }
  EXPECT_EQ(PortStatus(1, 3), 1);  // not a device
  EXPECT_EQ(PortStatus(2, 1), 4);
  EXPECT_FALSE(OpenPrinter("COM1", 1));
  EXPECT_EQ(support::ReadBytes("victim"), support::TextBytes("keep"));
  EXPECT_FALSE(std::filesystem::exists("sub/page.prn"));
}

TEST_F(PortsTest, DeviceThatHungUpGivesWriteErrorNeverSuccess) {
  support::ScratchDirectory dir;
  testpty::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = " + pty.slavePath() + "\n"));
  // A pseudo-terminal cannot answer the printer status request, yet it must not count as absent.
  EXPECT_EQ(PortStatus(1, 1), 0);  // a device without printer status takes what it is sent
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  // INIT is still in the buffer, so the first write to the device comes after the hang-up, in
  // ClosePrinter.
  pty.HangUp();
  ClosePrinter(1);
  EXPECT_EQ(GetStatus(), FileWriteError);
  // The system's own error is kept beside the library's code, so that a caller can tell why the
  // write failed.
  EXPECT_NE(LastDosError(), 0);
}

struct DeviceCase {
  // The major number alone does not decide: 180 covers USB printers and, from minor 96, other USB
  // devices, and 4 covers both consoles and serial ports.
  unsigned major, minor;
  bool printer;
  const char* what;
};

// Works on numbers alone, so it needs none of these devices on the machine.
TEST(PrinterDevices, AreToldByTheirNumbers) {
  // clang-format off
  const DeviceCase cases[] = {
    {6,   0,   true,  "/dev/lp0"},
    {180, 0,   true,  "/dev/usb/lp0"},
    {180, 15,  true,  "/dev/usb/lp15"},
    {180, 96,  false, "/dev/usb/hiddev0"},
    {4,   64,  true,  "/dev/ttyS0"},
    {4,   1,   false, "/dev/tty1, a console"},
    {188, 0,   true,  "/dev/ttyUSB0"},
    {166, 0,   true,  "/dev/ttyACM0"},
    {136, 3,   true,  "/dev/pts/3"},
    {143, 9,   true,  "a pseudo-terminal of the last major"},
    {1,   1,   false, "/dev/mem"},
    {1,   3,   false, "/dev/null"},
    {1,   7,   false, "/dev/full"},
    {1,   9,   false, "/dev/urandom"},
    {10,  130, false, "/dev/watchdog"},
    {5,   0,   false, "/dev/tty"},
    {5,   2,   false, "/dev/ptmx"},
    {8,   0,   false, "/dev/sda is no character device of ours"},
  };
  // clang-format on
  for (const DeviceCase& c : cases) EXPECT_EQ(ports::IsPrinterDevice(c.major, c.minor), c.printer) << c.what;
}

TEST_F(PortsTest, OnlyPrinterDevicesArePrintedTo) {
  support::ScratchDirectory dir;
  testpty::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  // Three character devices that can be opened but are no printers, and a pseudo-terminal that is
  // accepted, so the refusals cannot come from the map itself.
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = /dev/urandom\nLPT2 = /dev/null\nCOM1 = /dev/zero\nLPT3 = " +
                                    pty.slavePath() + "\n"));
  EXPECT_EQ(PortStatus(1, 1), 1);
  EXPECT_EQ(PortStatus(1, 2), 1);
  EXPECT_EQ(PortStatus(2, 1), 4);
  for (const char* port : {"LPT1", "LPT2", "COM1"}) {
    ClearStatus();
    EXPECT_FALSE(OpenPrinter(port, 1)) << port;
  }
  ClearStatus();
  ASSERT_TRUE(OpenPrinter("LPT3", 1));
  ClosePrinter(0);
  EXPECT_EQ(GetStatus(), StatusOkay);
  // What arrives at the other end of the terminal shows that the data really went to the device
  // and not just that the status is clean.
  EXPECT_EQ(pty.Drain(), support::TextBytes("INITRESET"));
}

// ---- files that a print must never write ----

enum class Setup { symlink, hardLink, fifo, directory, programFile, tableItself };

struct UnsafeTarget {
  const char* what;
  // What the test puts at the target's name before it prints.
  Setup setup;
  const char* target;  // the file port's target
};

class UnsafeTargets : public PortsTest, public ::testing::WithParamInterface<UnsafeTarget> {};

// The target is tried twice, through the port map as LPT1 and directly as a file name, and both
// ways must refuse it with the same code.
TEST_P(UnsafeTargets, AreRefusedAndNothingChanges) {
  const UnsafeTarget& c = GetParam();
  support::ScratchDirectory dir;
  std::filesystem::create_directory("elsewhere");
  support::WriteBytes("elsewhere/victim", support::TextBytes("keep"));
  support::WriteBytes("veltrand.dat", support::TextBytes("stock data"));
  support::WriteBytes("t.pdt", table_);
  switch (c.setup) {
    case Setup::symlink: std::filesystem::create_symlink("elsewhere/victim", c.target); break;
    // A hard link looks like an ordinary file of this directory, but writing to it would change
    // elsewhere/victim.
    case Setup::hardLink: std::filesystem::create_hard_link("elsewhere/victim", c.target); break;
    case Setup::fifo: ASSERT_EQ(::mkfifo(c.target, 0666), 0); break;
    case Setup::directory: std::filesystem::create_directory(c.target); break;
    // Nothing to prepare: one name matches veltrand.dat but for its case, the other belongs to no
    // existing file and is refused by name.
    case Setup::programFile: break;
    // The library is switched from the memory table to t.pdt, which was written above, so the
    // print would overwrite the table it reads its sequences from.
    case Setup::tableItself: UseFileTable(); ASSERT_TRUE(SetDeviceTableName("t.pdt")); break;
  }
  for (const std::string& name : {std::string("LPT1"), std::string(c.target)}) {
    support::WriteBytes("VELTRAND.PORTS", support::TextBytes(std::string("LPT1 = ") + c.target + "\n"));
    ClearStatus();
    EXPECT_FALSE(OpenPrinter(name, 1)) << name;  // a FIFO without reader must not keep it waiting
    EXPECT_EQ(GetStatus(), FileOpenError) << name;
    EXPECT_FALSE(PrinterIsOpen());
  }
  EXPECT_EQ(support::ReadBytes("elsewhere/victim"), support::TextBytes("keep"));
  EXPECT_EQ(support::ReadBytes("veltrand.dat"), support::TextBytes("stock data"));
  EXPECT_EQ(support::ReadBytes("t.pdt"), table_);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Targets, UnsafeTargets, ::testing::Values(
  UnsafeTarget{"a link to a file elsewhere",       Setup::symlink,     "page.prn"},
  UnsafeTarget{"a second name of a file elsewhere", Setup::hardLink,   "page.prn"},
  UnsafeTarget{"a pipe nobody reads",              Setup::fifo,        "page.prn"},
  UnsafeTarget{"a directory",                      Setup::directory,   "page.prn"},
  UnsafeTarget{"the stock data, any case",         Setup::programFile, "VELTRAND.DAT"},
  UnsafeTarget{"a new program file",               Setup::programFile, "Veltrand.Cri"},
  UnsafeTarget{"the table being read",             Setup::tableItself, "t.pdt"}),
  support::NamedBy<&UnsafeTarget::what>);
// clang-format on

// ---- a printer that stops taking data ----

TEST_F(PortsTest, StalledDeviceFailsOnceAfterThirtySecondsAndIsNotWaitedForAgain) {
  support::ScratchDirectory dir;
  testpty::PseudoTerminal pty;  // nobody reads it
  ASSERT_TRUE(pty.ok());
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = " + pty.slavePath() + "\n"));
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  // 1 MB is far more than a terminal holds unread, so the write is bound to stall.
  const std::vector<uint8_t> block(1 << 20, 'x');
  const uint32_t start = bios::TickCount();
  SendBytes(block.data(), static_cast<int>(block.size()));
  EXPECT_EQ(GetStatus(), FileWriteError);
  const uint32_t waited = bios::TickCount() - start;
  // The library must really have waited its full time; giving up at once would fail a printer that
  // is only slow.
  EXPECT_GE(waited, kStallTicks);
  ClosePrinter(1);  // the eject and the close sequences do not wait again
  // EJECT and RESET still have to be dealt with after the failure. A wait for each would triple
  // the time; two ticks allow for the close itself.
  EXPECT_LE(bios::TickCount() - start, waited + 2);
}

int stallCalls = 0;
// Counts the call and returns 1, which tells the library to stop. The count is a global because
// the routine takes no arguments.
int StopAtOnce() { return ++stallCalls, 1; }

TEST_F(PortsTest, StallRoutineStopsThePrintWithoutAnError) {
  ports::Simulate("LPT1", 0x90);
  // The port takes 300 bytes and then no more, out of the 2004 of INIT and the block.
  ports::SetSimulatedStall("LPT1", 300);
  SetStallFunction(StopAtOnce);
  stallCalls = 0;
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  const std::vector<uint8_t> block(2000, 'x');
  const uint32_t start = bios::TickCount();
  // Stopping on request is not a failure: the call reports success although most of the block was
  // never written.
  EXPECT_TRUE(SendBytes(block.data(), static_cast<int>(block.size())));
  EXPECT_TRUE(ClosePrinter(1));
  EXPECT_EQ(GetStatus(), StatusOkay);
  // The close does not ask again. Once stopped, the print drops what is left, EJECT and RESET
  // included.
  EXPECT_EQ(stallCalls, 1);
  EXPECT_EQ(ports::SimulatedOutput("LPT1").size(), 300u);
  // The routine's answer cuts the long stall wait short.
  EXPECT_LT(bios::TickCount() - start, 2u);
}

TEST_F(PortsTest, PortMapIsReadOnceWhileHeld) {
  support::ScratchDirectory dir;
  support::WriteBytes("veltrand.ports", support::TextBytes("LPT1 = first.prn\n"));
  {
    // The hold lasts as long as this object, so it needs a name: an unnamed one would be gone at
    // the end of its own line.
    const ports::PortMapHold hold;
    EXPECT_EQ(ports::PortTarget("LPT1"), "first.prn");
    support::WriteBytes("veltrand.ports", support::TextBytes("LPT1 = second.prn\n"));
    // The file has changed, but the held map still answers, so all the steps of one print see the
    // same target.
    EXPECT_EQ(ports::PortTarget("LPT1"), "first.prn");
  }
  // The block has ended and with it the hold, so the map is read from the file again.
  EXPECT_EQ(ports::PortTarget("LPT1"), "second.prn");
}

}  // namespace
