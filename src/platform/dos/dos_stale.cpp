// Clearing away the temporary files of replacements that never finished (the
// program was killed between creating ".NAME.vtmp-XXXXXX" and renaming it).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace dos {

namespace {

constexpr std::string_view kMarker = ".vtmp-";  // before the six unique characters
constexpr size_t kSuffixLength = 6;
constexpr time_t kStaleSeconds = 60;  // a replacement still at work is younger

// True for ".NAME.vtmp-XXXXXX" with a non-empty NAME and six letters or digits.
bool IsTemporaryName(std::string_view name) {
  if (name.size() < 1 + 1 + kMarker.size() + kSuffixLength || name[0] != '.') return false;
  const size_t marker = name.size() - kSuffixLength - kMarker.size();
  if (name.substr(marker, kMarker.size()) != kMarker) return false;
  for (char c : name.substr(name.size() - kSuffixLength)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsStaleTemporaryName(std::string_view name) { return IsTemporaryName(name); }

void RemoveStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const time_t now = std::time(nullptr);
  const uid_t self = ::geteuid();
  while (dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = directory + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != self) continue;
    if (now - info.st_mtime < kStaleSeconds) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace dos
