// Files in the current directory under their DOS names: a name matches its exact
// spelling first, then any file whose name differs only in the case of ASCII letters.
// Names with a path in them are refused, so a name read from a file or typed by
// the user can never reach outside the current directory.
#include "platform/dos.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace dos {

namespace {

// Every look-up goes through FindFile, which lets IsPlainFileName refuse a name before the
// directory is touched. ReadFileHead opens the match and reads a bounded start of it, and
// ReadFileStart is the same read with the reason for a failure dropped. WriteWholeFile checks the
// name, takes the path from PathForWrite and leaves the writing to ReplaceFile.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 4 is given because the set ends in a null byte, which a plain literal would lose; a
  // null inside a name would cut it short at c_str().
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<std::string> FindFile(std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  std::string exact(name);
  if (IsRegularFile(exact)) return exact;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  std::string best;
  // readdir gives no fixed order, so the whole directory is scanned. For "readme.txt" with
  // "Readme.txt" and "README.TXT" present, the latter wins, since 'E' sorts before 'e'.
  while (dirent* entry = ::readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (!SameIgnoringCase(candidate, name) || !IsRegularFile(std::string(candidate))) continue;
    // Several spellings may match; take the first in byte order so the choice is stable.
    if (!found || candidate < best) {
      best = std::string(candidate);
      found = best;
    }
  }
  ::closedir(dir);
  return found;
}

std::string PathForWrite(std::string_view name) {
  if (auto existing = FindFile(name)) return *existing;
  return std::string(name);
}

std::optional<std::vector<uint8_t>> ReadFileStart(std::string_view name, size_t maxBytes) {
  auto path = FindFile(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  char chunk[4096];
  while (bytes.size() < maxBytes && in) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, maxBytes - bytes.size())));
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string* error) {
  if (!IsPlainFileName(name)) {
    SetError(error, "not a plain file name: " + std::string(name));
    return false;
  }
  // An existing match keeps its spelling, so writing "a.dat" replaces "A.DAT" instead of adding a
  // second file.
  std::string path = PathForWrite(name);
  std::string reason;
  if (ReplaceFile(path, BytesView(bytes), &reason)) return true;
  SetError(error, "cannot write " + path + ": " + reason);
  return false;
}

}  // namespace dos
