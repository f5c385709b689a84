// The port layer's own rules: the BIOS status byte made from the kernel's
// printer status, and the port map (VELTRAND.PORTS) that sends a port to a
// device or a file, on the real (not simulated) path.
#include "platform/ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/headless/sim_ports.h"
#include "tests/support/scratch.h"

namespace {

TEST(KernelStatusByte, ReadyIs0x90) { EXPECT_EQ(ports::BiosPrinterStatus(0xD8, false), 0x90); }

// A scratch directory as the current one, for the port map file, and no port simulated.
class PortMapTest : public ::testing::Test {
 protected:
  void SetUp() override { ports::ResetSimulation(); }
  support::ScratchDirectory dir_;
};

TEST_F(PortMapTest, DefaultTargetsAreTheHostDevices) {
  EXPECT_EQ(ports::PortTarget("COM1"), "/dev/ttyS0");
  EXPECT_EQ(ports::PortTarget("aux"), "/dev/ttyS0");
  EXPECT_EQ(ports::PortTarget("COM4"), "/dev/ttyS3");
  const std::string lpt2 = std::filesystem::exists("/dev/usb/lp1") ? "/dev/usb/lp1" : "/dev/lp1";
  EXPECT_EQ(ports::PortTarget("LPT2"), lpt2);
  EXPECT_EQ(ports::PortTarget("PRN"), ports::PortTarget("LPT1"));
  EXPECT_EQ(ports::PortTarget("OUTPUT.PRN"), "");
}

TEST(PortMapText, MapsEachPortByItsLastLine) {
  struct Case {
    const char* text;
    const char* port;
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {"LPT1 = a.prn\n", "LPT1", "a.prn"},
      {"LPT1 = a.prn\n", "prn", "a.prn"},            // PRN is LPT1, any case
      {"aux=\tb.out \r\n", "COM1", "b.out"},          // AUX is COM1; blanks and CR trimmed
      {"LPT1 = a.prn\nlpt1 = b.prn\n", "LPT1", "b.prn"},  // the last line wins
      {"LPT1 = b.prn\nLPT1 =   # only a comment\n", "LPT1", "b.prn"},  // an empty target maps nothing
      {"LPT1 # = hidden.prn\n", "LPT1", std::nullopt},   // the comment starts before '='
      {"LPT1 a.prn\n", "LPT1", std::nullopt},            // no '='
      {"LPT4 = a.prn\nCOM5 = b\n", "LPT4", std::nullopt},  // no such port
      {"LPT1 = x = y\n", "LPT1", "x = y"},              // the first '=' splits
      {"COM4 = /dev/ttyUSB0", "COM4", "/dev/ttyUSB0"},   // no newline at the end
      {"LPT1 = a.prn\n", "OUTPUT.PRN", std::nullopt},   // a file name is no port
      {"", "LPT1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ports::MapTarget(c.text, c.port), c.target) << c.text << " / " << c.port;
  }
}

TEST_F(PortMapTest, OnlyTheFirst64KBOfThePortMapAreRead) {
  std::string map = "LPT1 = first.prn\n" + std::string(70000, '#') + "\nLPT1 = late.prn\n";
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes(map));
  EXPECT_EQ(ports::PortTarget("LPT1"), "first.prn");
}

}  // namespace
