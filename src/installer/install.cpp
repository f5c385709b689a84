// Copying the six delivered files from the root of the source drive into the
// destination directory, each by the installer itself, and writing the commented
// example VELTRAND.PORTS beside them. A copy that fails is shown under its line
// with the reason, and kept for the last screen.
#include <array>
#include <cctype>
#include <system_error>

#include "installer/copyfile.h"
#include "installer/installer.h"
#include "platform/dos/dos.h"
#include "installer/screen.h"
#include "platform/machine/text.h"

namespace installer {

namespace fs = std::filesystem;

extern const char kPortMapExample[];  // port_map_example.cpp, made from data/desktop/VELTRAND.PORTS

namespace {

struct Delivered {
  std::string_view name;  // file name in the source root and in the destination
  int row;                // screen row of its line
  std::string_view line;  // the line written while it is copied
};

// clang-format off
constexpr std::array<Delivered, 6> kDelivered{{
    {"VELTRAND.EXE",  9, "   COPYING VELTRAND.EXE   "},   // the main program
    {"VELTRAND.PDT", 11, "   COPYING VELTRAND.PDT   "},   // printer device table
    {"VELTRAND.DAT", 13, "   COPYING VELTRAND.DAT   "},   // stock data
    {"VELTRAND.ICO", 15, "   COPYING VELTRAND.ICO   "},   // icon
    {"ORDER.TXT",    17, "   COPYING ORDER.TXT      "},   // how to order
    {"MANUAL.TXT",   19, "   COPYING MANUAL.TXT      "},  // user manual
}};
// clang-format on

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void DrawCopyScreen() {
  text::ClrScr();
  DrawFrame(1, 1, 79, 25);
  TitleAndNotice("\"VELTRAND\"  INSTALL PROGRAM");
}

void Failed(std::string line, int row) {
  if (line.size() > 64) line.resize(64);
  WriteAt(14, row, line);
  state.failures.push_back(line);
}

constexpr int kPortMapFailureRow = 21;  // under the six files' lines

// The commented example VELTRAND.PORTS, so that a user finds where the printer ports
// are set; a port map already there is the user's and stays.
void WritePortMapExample(const fs::path& destination) {
  const fs::path target = EntryIgnoringCase(destination, "VELTRAND.PORTS");
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(target, ignored))) return;
  std::string reason;
  if (!dos::ReplaceFile(target.string(), kPortMapExample, &reason)) {
    Failed("VELTRAND.PORTS NOT WRITTEN: " + Upper(reason), kPortMapFailureRow);
  }
}

}  // namespace

fs::path DestinationDirectory() {
  std::optional<fs::path> drive = DriveDirectory(state.drives, state.destPath[0]);
  if (!drive) return {};
  return EntryIgnoringCase(*drive, state.destPath.substr(3));
}

bool InstallFiles() {
  DrawCopyScreen();
  fs::path destination = DestinationDirectory();
  // An existing folder is no failure; a folder that is not there afterwards
  // is, and why it could not be made is the reason every copy fails.
  std::error_code created;
  if (!destination.empty()) fs::create_directory(destination, created);
  std::error_code ignored;
  const bool folder = !destination.empty() && fs::is_directory(destination, ignored);
  if (folder) dos::RemoveStaleTemporaries(destination.string());  // left by a copy that was killed midway
  DrawCopyScreen();
  std::optional<fs::path> source = DriveDirectory(state.drives, state.sourceDrive[0]);
  for (const Delivered& file : kDelivered) {
    WriteAt(14, file.row, file.line);
    text::Present();
    std::string reason;
    if (!source || destination.empty()) {
      reason = "drive not found";
    } else if (!folder && created) {
      reason = created.message();
    } else if (CopyReplacing(EntryIgnoringCase(*source, file.name), EntryIgnoringCase(destination, file.name),
                             &reason)) {
      continue;
    }
    Failed(std::string(file.name) + " NOT COPIED: " + Upper(reason), file.row + 1);
  }
  if (folder) WritePortMapExample(destination);
  return state.failures.empty();
}

}  // namespace installer
