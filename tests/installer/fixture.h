// A scratch machine for installer tests: a starting directory holding the six
// delivered files (and whatever a test adds), the headless text screen, and
// a run of the installer on queued keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/headless_text.h"
#include "tests/support/scratch.h"

namespace installertest {

namespace fs = std::filesystem;

// The six delivered files, in copying order.
extern const std::vector<std::string> kDeliveredFiles;

// One 444-byte device record with `name` in its first 24 bytes (cut or padded
// with NUL bytes) and the matching check byte.
std::vector<uint8_t> DeviceRecord(std::string_view name);

using support::ReadBytes;
using support::WriteBytes;
void WriteText(const fs::path& path, std::string_view text);

// The expected VELTRAND.PRT for a name, record number and port.
std::vector<uint8_t> SettingsBytes(std::string_view name, uint16_t record, std::string_view port);

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the installer on the queued keys; true when it ended by itself (not
  // for want of keys) with every key read. Its exit code goes to exitCode.
  bool Run();

  // A table of `count` records named "PRINTER 1" ... as VELTRAND.PDT of the start directory.
  void WriteTable(const std::vector<std::string>& names);

  const textscreen::Snapshot& LastWait() const;  // the screen at the last wait for a key
  std::string Row(int y) const;                   // row y of the screen as it is now

  int exitCode = -1;     // what the last Run's installer returned
  support::ScratchDirectory scratch;  // current at first, removed afterwards
  fs::path root = scratch.path();    // the scratch directory
  fs::path start;        // the starting directory (the distribution folder)
  fs::path destination;  // start / "VELTRAND", where C:\VELTRAND lands
};

}  // namespace installertest
