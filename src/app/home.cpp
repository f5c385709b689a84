// The home folder of `veltrand --home` and its first filling.
#include "app/home.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/dos/dos.h"

#ifndef VELTRAND_SHARED_FROM_BIN
#error "VELTRAND_SHARED_FROM_BIN and VELTRAND_SHARED_DIR come from the install directories"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// The files a new home folder gets (the port map only as a commented example);
// the others are made by the program.
constexpr std::array<const char*, 3> kCopiedFiles = {"VELTRAND.DAT", "VELTRAND.PDT", "VELTRAND.PORTS"};
constexpr std::streamsize kMaxCopiedBytes = 16 << 20;  // far above either file

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The running program's own path, or empty.
fs::path ProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// Copies `source` to `name` in the current directory; false with the reason.
bool CopyIn(const fs::path& source, const char* name, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return reason = source.string() + " is not there", false;
  std::ifstream in(source, std::ios::binary);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(fs::file_size(source, ec)));
  std::istreambuf_iterator<char> it(in), end;
  for (std::streamsize n = 0; it != end && n < kMaxCopiedBytes; ++it, ++n) bytes.push_back(static_cast<uint8_t>(*it));
  if (!in.good() && !in.eof()) return reason = "cannot read " + source.string(), false;
  std::string error;
  if (!dos::WriteWholeFile(name, bytes, &error)) return reason = "cannot write " + std::string(name) + ": " + error, false;
  return true;
}

}  // namespace

fs::path HomeFolder(const char* xdgDataHome, const char* home) {
  if (IsAbsolute(xdgDataHome)) return fs::path(xdgDataHome) / "veltrand";
  if (IsAbsolute(home)) return fs::path(home) / ".local/share/veltrand";
  return {};
}

fs::path SharedDataFolder() {
  const fs::path self = ProgramPath();
  if (!self.empty()) {
    std::error_code ec;
    const fs::path beside = self.parent_path() / VELTRAND_SHARED_FROM_BIN;
    if (fs::is_directory(beside, ec)) return beside.lexically_normal();
  }
  return VELTRAND_SHARED_DIR;
}

bool EnterHomeFolder(const fs::path& folder, const fs::path& shared, std::string& error, std::string& warning) {
  std::error_code ec;
  // Private to its user, as the data folders of the desktop are.
  fs::create_directories(folder.parent_path(), ec);
  if (!ec && fs::create_directory(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
  if (!ec) fs::current_path(folder, ec);
  if (ec) return error = "cannot use the folder " + folder.string() + ": " + ec.message(), false;
  for (const char* name : kCopiedFiles) {
    if (dos::FindFile(name)) continue;
    std::string reason;
    if (!CopyIn(shared / name, name, reason)) warning += (warning.empty() ? "" : "; ") + reason;
  }
  return true;
}

}  // namespace app
