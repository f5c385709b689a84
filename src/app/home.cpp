// The home folder of `veltrand --home` and its first filling.
#include "app/home.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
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
// What --home copied, so that a copy the user never changed can follow a newer
// installed file and a changed one is never touched: "NAME FINGERPRINT" a line,
// the fingerprint of the bytes as they were copied.
constexpr const char* kCopyRecord = ".veltrand-copied";
constexpr size_t kMaxRecordBytes = 4096;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The running program's own path, or empty.
fs::path ProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// The bytes of the installed file `source`; nothing, with the reason, when it
// cannot be read.
std::optional<std::vector<uint8_t>> ReadShared(const fs::path& source, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return reason = source.string() + " is not there", std::nullopt;
  std::ifstream in(source, std::ios::binary);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(fs::file_size(source, ec)));
  std::istreambuf_iterator<char> it(in), end;
  for (std::streamsize n = 0; it != end && n < kMaxCopiedBytes; ++it, ++n) bytes.push_back(static_cast<uint8_t>(*it));
  if (!in.good() && !in.eof()) return reason = "cannot read " + source.string(), std::nullopt;
  return bytes;
}

// FNV-1a over the bytes with their count: enough to tell a changed file from the
// copy it was.
std::string Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  char text[40];
  std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
  return text;
}

using CopyRecord = std::map<std::string, std::string>;  // file name -> fingerprint of the copy

CopyRecord ReadCopyRecord() {
  CopyRecord record;
  const std::optional<std::vector<uint8_t>> bytes = dos::ReadFileStart(kCopyRecord, kMaxRecordBytes);
  if (!bytes) return record;
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  std::string name, fingerprint;
  while (lines >> name >> fingerprint) record[name] = fingerprint;
  return record;
}

bool WriteCopyRecord(const CopyRecord& record, std::string& reason) {
  std::string text;
  for (const auto& [name, fingerprint] : record) text += name + " " + fingerprint + "\n";
  return dos::WriteWholeFile(kCopyRecord, std::vector<uint8_t>(text.begin(), text.end()), &reason);
}

// Brings the installed `name` into the current directory: a missing copy is made,
// a copy the user has not changed since it was made follows a newer installed
// file, and a changed one stays as it is. False, with the reason, when a copy
// that should be made cannot be.
bool Refresh(const fs::path& shared, const char* name, CopyRecord& record, std::string& reason) {
  const std::optional<std::string> present = dos::FindFile(name);
  const auto recorded = record.find(name);
  std::optional<std::vector<uint8_t>> mine;
  if (present) mine = dos::ReadFileStart(name, static_cast<size_t>(kMaxCopiedBytes));
  const bool unchanged = present && mine && recorded != record.end() && Fingerprint(*mine) == recorded->second;
  if (present && !unchanged && recorded != record.end()) return true;  // the user's own now
  const std::optional<std::vector<uint8_t>> installed = ReadShared(shared / name, reason);
  if (!installed) return present.has_value();  // nothing to bring; a copy there stays
  if (present && !unchanged) {
    // Copied before copies were recorded: it counts as the copy when it is one.
    if (mine && *mine == *installed) record[name] = Fingerprint(*installed);
    return true;
  }
  if (present && *mine == *installed) return true;
  std::string error;
  if (!dos::WriteWholeFile(name, *installed, &error)) return reason = error, false;
  record[name] = Fingerprint(*installed);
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

fs::path FolderNamed(const fs::path& argument, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(argument, ec)) return argument;
  std::string name = argument.filename().string();
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (name != "VELTRAND.DAT") {
    error = argument.string() + (fs::exists(argument, ec) ? ": not a folder or a VELTRAND.DAT" : ": no such folder");
    return {};
  }
  const fs::path folder = argument.has_parent_path() ? argument.parent_path() : fs::path(".");
  if (fs::is_directory(folder, ec)) return folder;
  error = folder.string() + ": no such folder";
  return {};
}

bool EnterHomeFolder(const fs::path& folder, const fs::path& shared, std::string& error, std::string& warning) {
  std::error_code ec;
  // Private to its user, as the data folders of the desktop are.
  fs::create_directories(folder.parent_path(), ec);
  if (!ec && fs::create_directory(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
  if (!ec) fs::current_path(folder, ec);
  if (ec) return error = "cannot use the folder " + folder.string() + ": " + ec.message(), false;
  CopyRecord record = ReadCopyRecord();
  const CopyRecord before = record;
  for (const char* name : kCopiedFiles) {
    std::string reason;
    if (!Refresh(shared, name, record, reason)) warning += (warning.empty() ? "" : "; ") + reason;
  }
  std::string reason;
  if (record != before && !WriteCopyRecord(record, reason)) warning += (warning.empty() ? "" : "; ") + reason;
  return true;
}

}  // namespace app
