// Fuzz target for VELTRAND.DRIVES: the installer's drive map made from the text.
// Whatever the text says, the starting directory keeps a letter, C: is always
// mapped, every mapped letter is an absolute directory, and every letter (and a
// character that is none) can be looked up.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/require.h"
#include "installer/drives.h"

using fuzzdata::Require;

namespace {

// A starting directory that does not exist, so no directory named in the text
// can be the same one on the disk; looking letters up only reads file status.
const std::filesystem::path kStart = "/nonexistent/veltrand-fuzz/start";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const installer::DriveMap map = installer::MakeDriveMap(kStart, text);
  Require(map.startDrive >= 'A' && map.startDrive <= 'Z');
  const auto& start = map.directories[static_cast<size_t>(map.startDrive - 'A')];
  Require(start.lexically_normal() == kStart.lexically_normal());
  Require(!map.directories['C' - 'A'].empty());
  for (const auto& directory : map.directories) {
    Require(directory.empty() || directory.is_absolute());
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    installer::DriveDirectory(map, letter);
  }
  installer::DriveDirectory(map, '?');
  return 0;
}
