// The installer tests' scratch machine.
#include "fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "installer/installer.h"
#include "platform/host/headless/headless.h"
#include "platform/machine/text.h"

namespace installertest {

const std::vector<std::string> kDeliveredFiles{"VELTRAND.EXE", "VELTRAND.PDT", "VELTRAND.DAT",
                                               "VELTRAND.ICO", "ORDER.TXT",    "MANUAL.TXT"};

// Builds one 444-byte printer record: up to 24 bytes of name at the start and their XOR at offset
// 50, the rest zero. "AB" gives 0x41 ^ 0x42 = 0x03.
std::vector<uint8_t> DeviceRecord(std::string_view name) {
  std::vector<uint8_t> record(444, 0);
  uint8_t check = 0;
  bool ended = false;
  for (size_t i = 0; i < 24 && i < name.size(); ++i) {
    record[i] = static_cast<uint8_t>(name[i]);
    // Bytes after a zero are still copied but no longer enter the check, so a name can carry
    // leftovers behind its end.
    if (record[i] == 0) ended = true;
    if (!ended) check ^= record[i];
  }
  record[50] = check;
  return record;
}

void WriteText(const fs::path& path, std::string_view text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The layout is a length byte and the name from 0, the record number at 26 with its low byte
// first, and a length byte and the port from 28. The name must fit in 25 bytes and the port in 4.
std::vector<uint8_t> SettingsBytes(std::string_view name, uint16_t record, std::string_view port) {
  std::vector<uint8_t> bytes(33, 0);
  bytes[0] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) bytes[1 + i] = static_cast<uint8_t>(name[i]);
  bytes[26] = static_cast<uint8_t>(record & 0xFF);
  bytes[27] = static_cast<uint8_t>(record >> 8);
  bytes[28] = static_cast<uint8_t>(port.size());
  for (size_t i = 0; i < port.size(); ++i) bytes[29 + i] = static_cast<uint8_t>(port[i]);
  return bytes;
}

void InstallerTest::SetUp() {
  start = root / "dist";
  destination = start / "VELTRAND";
  fs::create_directory(start);
  for (const std::string& name : kDeliveredFiles) WriteText(start / name, "contents of " + name + "\n");
  // This must follow the loop, which has just written plain text into VELTRAND.PDT; the table of
  // real records takes its place.
  WriteTable({"PRINTER ONE", "PRINTER TWO"});
  ::chmod((start / "VELTRAND.EXE").c_str(), 0755);
  fs::current_path(start);
  headless::Reset();
  textscreen::Start();
}

void InstallerTest::TearDown() { text::SetHost(nullptr); }

// True means the installer ended by itself and used exactly the keys it was given. Running out of
// keys arrives as InputEnded and leaves exitCode as it was; keys left over also give false.
bool InstallerTest::Run() {
  try {
    exitCode = installer::RunInstaller();
  } catch (const text::InputEnded&) {
    return false;
  }
  return textscreen::KeysLeft() == 0;
}

// Records follow each other without a header, so record n, counted from 0, starts at n * 444.
void InstallerTest::WriteTable(const std::vector<std::string>& names) {
  std::vector<uint8_t> table;
  for (const std::string& name : names) {
    std::vector<uint8_t> record = DeviceRecord(name);
    table.insert(table.end(), record.begin(), record.end());
  }
  WriteBytes(start / "VELTRAND.PDT", table);
}

const textscreen::Snapshot& InstallerTest::LastWait() const {
  // The static empty snapshot gives the returned reference something lasting to point to when no
  // wait has been recorded.
  static const textscreen::Snapshot kNone{};
  const auto& shots = textscreen::Snapshots();
  return shots.empty() ? kNone : shots.back();
}

std::string InstallerTest::Row(int y) const { return text::RowText(y); }

}  // namespace installertest
