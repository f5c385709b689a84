// Port names, port states through simulated and mapped ports, the wait for a busy
// printer, opening, buffering and writing, and the errors of each.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/bios.h"
#include "platform/host/headless/headless.h"
#include "platform/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/state.h"
#include "tests/support/record_builder.h"
#include "tests/support/scratch.h"

using namespace printdev;
using namespace printdev_test;

namespace {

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
    table_ = TestTable();
    InitPrinterLibrary(PicturePixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
    UseMemoryTable(table_.data(), 1);
  }
  void TearDown() override { ports::ResetSimulation(); }
  std::vector<uint8_t> table_;
};

struct NameCase {
  const char* name;
  int type, number;
};

class PortNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortNames, SelectTheirPort) {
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
  NameCase{"",           0, 0}));
// clang-format on

struct StatusCase {
  const char* port;
  int type, number;
  uint8_t statusByte;
  uint16_t waitTicks;
  int state;
};

class PortStates : public PortsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PortStates, FollowTheBiosBits) {
  ports::Simulate(GetParam().port, GetParam().statusByte);
  SetWaitTicks(GetParam().waitTicks);
  EXPECT_EQ(PortStatus(GetParam().type, GetParam().number), GetParam().state);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bits, PortStates, ::testing::Values(
  StatusCase{"LPT1", 1, 1, 0x90, 60,    0},
  StatusCase{"LPT2", 1, 2, 0x10, 60,    2},
  StatusCase{"LPT2", 1, 2, 0x10, 64801, 0},
  StatusCase{"LPT1", 1, 1, 0x00, 60,    1},
  StatusCase{"LPT1", 1, 1, 0x06, 60,    1},   // bits 1 and 2 are ignored
  StatusCase{"LPT1", 1, 1, 0x30, 60,    3},
  StatusCase{"LPT1", 1, 1, 0x88, 60,    4},
  StatusCase{"LPT3", 1, 3, 0x01, 60,    2},   // time-out bit alone counts as busy
  StatusCase{"COM1", 2, 1, 0x60, 60,    0},
  StatusCase{"COM2", 2, 2, 0x80, 60,    4},
  StatusCase{"COM1", 2, 1, 0x02, 60,    5},
  StatusCase{"COM4", 2, 4, 0x08, 60,    5},
  StatusCase{"LPT1", 0, 0, 0x00, 60,    0},   // no port: no check
  StatusCase{"LPT1", 3, 1, 0x00, 60,    0}));
// clang-format on

struct KernelCase {
  const char* what;
  int kernelStatus;  // LPGETSTATUS: 0x80 not busy, 0x40 ack, 0x20 paper out, 0x10 selected, 0x08 no error
  bool usb;
  int state;         // PortStatus of the BIOS byte made from it
};

class KernelStatus : public PortsTest, public ::testing::WithParamInterface<KernelCase> {};

TEST_P(KernelStatus, GivesTheBiosStates) {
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
  KernelCase{"USB error",             0x10, true,  4}));
// clang-format on

TEST_F(PortsTest, UnsimulatedPortsAreAbsentWhileSimulating) {
  ports::Simulate("LPT1", 0x90);
  EXPECT_EQ(PortStatus(1, 2), 1);
  EXPECT_EQ(PortStatus(2, 1), 4);
  EXPECT_EQ(PortStatus(1, 0), 1);  // port number 0 is no printer
}

struct OpenFailure {
  const char* port;
  uint8_t statusByte;
  uint16_t code;
};

class OpenFailures : public PortsTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailures, StopBeforeTheDeviceIsTouched) {
  ports::Simulate(GetParam().port, GetParam().statusByte);
  EXPECT_FALSE(OpenPrinter(GetParam().port, 1));
  EXPECT_EQ(GetStatus(), GetParam().code);
  EXPECT_EQ(StatusMessage(), StatusMessageFor(GetParam().code));
  EXPECT_FALSE(PrinterIsOpen());
  EXPECT_EQ(ports::SimulatedWriteCalls(GetParam().port), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(States, OpenFailures, ::testing::Values(
  OpenFailure{"LPT1", 0x00, DeviceDoesNotExist},
  OpenFailure{"LPT1", 0x10, PrinterNotReady},
  OpenFailure{"LPT2", 0x20, PrinterOutOfPaper},
  OpenFailure{"LPT1", 0x88, PrinterTimeOut},
  OpenFailure{"COM1", 0x80, PrinterTimeOut},
  OpenFailure{"COM2", 0x04, SerialPortError}));
// clang-format on

TEST_F(PortsTest, BusyPrinterIsWaitedForOnce) {
  ports::Simulate("LPT1", 0x10);
  const uint32_t before = bios::TickCount();
  EXPECT_FALSE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(GetStatus(), PrinterNotReady);
  EXPECT_EQ(bios::TickCount() - before, 60u);
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 2u);
}

TEST_F(PortsTest, WaitRunsThroughTheWrapOfTheTickWord) {
  // Move the virtual clock to tick 65530.
  headless::AdvanceClock((65530ull * 65536000 + 1193179) / 1193180);
  ASSERT_EQ(bios::TickWord(), 65530);
  SetWaitTicks(60);
  WaitTicks();
  EXPECT_EQ(bios::TickCount(), 65590u);
  EXPECT_EQ(bios::TickWord(), 54);
}

TEST_F(PortsTest, APrintGoesToTheSimulatedPortInOrder) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_TRUE(OpenPrinter("lpt1", 1));
  EXPECT_TRUE(PrinterIsOpen());
  const uint8_t crlf[] = {0x0D, 0x0A};
  EXPECT_TRUE(SendBytes(crlf, 2));
  EXPECT_TRUE(ports::SimulatedOutput("LPT1").empty());  // still buffered
  EXPECT_TRUE(ClosePrinter(1));
  EXPECT_FALSE(PrinterIsOpen());
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INIT\r\nEJECTRESET"));
  EXPECT_EQ(ports::SimulatedOutput("PRN"), ports::SimulatedOutput("LPT1"));
}

TEST_F(PortsTest, BufferLimitOneWritesEveryByteAfterItsOwnCheck) {
  ports::Simulate("LPT1", 0x90);
  SetBufferSize(1);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(ports::SimulatedWriteCalls("LPT1"), 4u);  // "INIT"
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 5u);  // the open's check and one a byte
  ClosePrinter(0);
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INITRESET"));
}

TEST_F(PortsTest, BufferSizeOutsideOneTo256ChangesNothing) {
  for (int n : {0, 300, -1, 257}) {
    SetBufferSize(n);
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
  std::vector<uint8_t> block(252, 'x');
  SendBytes(block.data(), static_cast<int>(block.size()));
  EXPECT_EQ(ports::SimulatedOutput("COM1").size(), 256u);
  ClosePrinter(0);
  EXPECT_EQ(ports::SimulatedOutput("COM1").size(), 261u);
}

TEST_F(PortsTest, ShortWriteGivesCode3) {
  ports::Simulate("LPT1", 0x90);
  ports::SetSimulatedCapacity("LPT1", 3);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  ClosePrinter(0);
  EXPECT_EQ(GetStatus(), FileWriteError);
  EXPECT_EQ(ports::SimulatedOutput("LPT1"), support::TextBytes("INI"));
}

TEST_F(PortsTest, PortErrorWhileFlushingStillWrites) {
  ports::Simulate("LPT1", 0x90);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  ports::SetSimulatedStatus("LPT1", 0x20);
  EXPECT_FALSE(FlushOutput());
  EXPECT_EQ(GetStatus(), PrinterOutOfPaper);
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
  support::WriteBytes("OUTPUT.PRN", support::TextBytes("old contents, longer than the new"));
  ASSERT_TRUE(OpenPrinter("OUTPUT.PRN", 1));
  EXPECT_EQ(GetPortType(), 0);
  ClosePrinter(1);
  EXPECT_EQ(GetStatus(), StatusOkay);
  EXPECT_EQ(support::ReadBytes("OUTPUT.PRN"), support::TextBytes("INITEJECTRESET"));
  EXPECT_EQ(ports::SimulatedStatusReads("LPT1"), 0u);
}

class RefusedNames : public PortsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedNames, GiveCode1AndCreateNothing) {
  support::ScratchDirectory dir;
  std::filesystem::create_directory("sub");
  EXPECT_FALSE(OpenPrinter(GetParam(), 1));
  EXPECT_EQ(GetStatus(), FileOpenError);
  EXPECT_FALSE(PrinterIsOpen());
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedNames,
                         ::testing::Values("sub/OUT.PRN", "../OUT.PRN", "..", "sub\\OUT.PRN", "C:OUT.PRN",
                                           "/tmp/OUT.PRN", "OUT..PRN", "", "sub"));

// ---- the port map on the real (not simulated) path ----

TEST_F(PortsTest, PortMapFileSendsAPortToAFile) {
  support::ScratchDirectory dir;
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("# printers of this machine\n"
                                    "LPT2 = page.prn   # raw stream for lp -o raw\n"
                                    "nonsense line\n"
                                    "LPT9 = ignored.prn\n"
                                    "  com1=serial.out\r\n"));
  EXPECT_EQ(ports::PortTarget("LPT2"), "page.prn");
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
  EXPECT_EQ(PortStatus(2, 2), 4);
  EXPECT_FALSE(OpenPrinter("LPT1", 1));
  EXPECT_EQ(GetStatus(), DeviceDoesNotExist);
  EXPECT_FALSE(std::filesystem::exists("/dev/no-such-printer"));
}

TEST_F(PortsTest, MapTargetsOutsideDevicesAndTheCurrentDirectoryAreRefused) {
  support::ScratchDirectory dir;
  std::filesystem::create_directory("sub");
  support::WriteBytes("victim", support::TextBytes("keep"));
  std::filesystem::create_symlink(std::filesystem::absolute("victim"), "sub/link");
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = sub/page.prn\n"
                                    "LPT2 = ../page.prn\n"
                                    "LPT3 = /dev/../" + std::filesystem::absolute("victim").relative_path().string() + "\n"
                                    "COM1 = /dev/null/../../" + std::filesystem::absolute("sub/link").relative_path().string() + "\n"));
  for (const char* port : {"LPT1", "LPT2", "LPT3"}) {
    ClearStatus();
    EXPECT_FALSE(OpenPrinter(port, 1)) << port;
    EXPECT_TRUE(GetStatus() == FileOpenError || GetStatus() == DeviceDoesNotExist) << port << " " << GetStatus();
  }
  EXPECT_EQ(PortStatus(1, 3), 1);  // not a device
  EXPECT_EQ(PortStatus(2, 1), 4);
  EXPECT_FALSE(OpenPrinter("COM1", 1));
  EXPECT_EQ(support::ReadBytes("victim"), support::TextBytes("keep"));
  EXPECT_FALSE(std::filesystem::exists("sub/page.prn"));
}

TEST_F(PortsTest, FullDeviceGivesWriteErrorNeverSuccess) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  support::ScratchDirectory dir;
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = /dev/full\n"));
  EXPECT_EQ(PortStatus(1, 1), 0);  // a device without printer status takes what it is sent
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  ClosePrinter(1);
  EXPECT_EQ(GetStatus(), FileWriteError);
  EXPECT_NE(LastDosError(), 0);
}

}  // namespace
