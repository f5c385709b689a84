// Drive letters of the installer: each letter A: to Z: may stand for a
// directory of the host. By default C: is the directory the installer was
// started from. The drive map file VELTRAND.DRIVES in that directory may map
// any letters to directories, one "X: DIRECTORY" or "X = DIRECTORY" a line:
//
//     # comment (';' too)
//     C: /home/anna
//     D = relative/to/the/starting/directory
//
// When no letter ends up at the starting directory (C: was mapped elsewhere),
// the starting directory takes the first free letter of A: and B:, as the
// distribution disk once did. Lines that are not of this form are skipped.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

constexpr std::string_view kDriveMapFile = "VELTRAND.DRIVES";

struct DriveMap {
  std::array<std::filesystem::path, 26> directories{};  // letter A..Z; empty when not mapped
  char startDrive = 'C';                                // the letter of the starting directory
};

// The drive map for an installer started in `startDirectory`, from the text of
// its drive map file (nothing when there is none).
DriveMap MakeDriveMap(const std::filesystem::path& startDirectory, std::optional<std::string_view> mapText);

// Reads VELTRAND.DRIVES (any case) from `startDirectory` and makes the map. A map
// file larger than 64 KiB is not read.
DriveMap ReadDriveMap(const std::filesystem::path& startDirectory);

// The directory of drive `letter` ("C" or "c"); nothing when it is not mapped
// or its directory does not exist.
std::optional<std::filesystem::path> DriveDirectory(const DriveMap& map, char letter);

// The entry of `directory` named `name` ignoring case (exact spelling first),
// or `directory / name` when there is none.
std::filesystem::path EntryIgnoringCase(const std::filesystem::path& directory, std::string_view name);

}  // namespace installer
