// Files in the current directory under their DOS names: a name matches its exact
// spelling first, then any file whose name differs only in the case of ASCII letters.
// Names with a path in them are refused, so a name read from a file or typed by
// the user can never reach outside the current directory.
#include "platform/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace dos {

namespace {

// stat follows symbolic links, so a link to a regular file passes, while a directory, a pipe or a
// dangling link fails.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Folds only a to z by hand, so the locale has no say and bytes above 127 must be equal as they
// stand.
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
  // The explicit length 4 keeps the NUL in the set; a name with a NUL inside would otherwise be
  // cut short at c_str() and reach a different file.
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
  while (dirent* entry = ::readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (!SameIgnoringCase(candidate, name) || !IsRegularFile(std::string(candidate))) continue;
    // Several spellings may match; take the first in byte order so the choice is stable.
    if (!found || candidate < best) {
      // Copied because candidate points into the directory entry, which the next readdir may
      // overwrite.
      best = std::string(candidate);
      found = best;
    }
  }
  ::closedir(dir);
  return found;
}

std::string PathForWrite(std::string_view name) {
  // An existing file keeps its spelling on disk: with only data.txt present, DATA.TXT yields
  // data.txt rather than a second file.
  if (auto existing = FindFile(name)) return *existing;
  return std::string(name);
}

std::optional<std::vector<uint8_t>> ReadFileStart(std::string_view name, size_t maxBytes) {
  FileHead head = ReadFileHead(name, maxBytes);
  // Missing and unreadable both become nullopt here; a caller that needs the reason uses
  // ReadFileHead.
  if (head.found != FileHead::Found::read) return std::nullopt;
  return std::move(head.bytes);
}

namespace {

FileHead Unreadable(std::string reason) {
  FileHead head;
  head.found = FileHead::Found::unreadable;
  head.reason = std::move(reason);
  return head;
}

}  // namespace

std::string ReadFailureText(int error) {
  switch (error) {
    case EACCES: case EPERM: return "PERMISSION DENIED";
    case EIO: return "INPUT/OUTPUT ERROR";
    case ELOOP: return "TOO MANY LINKS";
    case EISDIR: case ENXIO: case ENODEV: return "NOT A FILE";
    default: return "ERROR " + std::to_string(error);
  }
}

FileHead ReadFileHead(std::string_view name, size_t maxBytes) {
  const std::optional<std::string> path = FindFile(name);
  if (!path) {
    // FindFile also finds nothing when the name belongs to a directory or a dangling link. lstat
    // looks at the entry itself, in the exact spelling only, to tell that from a missing file.
    struct stat info {};
    const bool present = IsPlainFileName(name) && ::lstat(std::string(name).c_str(), &info) == 0;
    return present ? Unreadable("NOT A FILE") : FileHead{};
  }
  // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since FindFile
  // looked.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A file deleted since FindFile counts as missing, not as unreadable.
  if (fd < 0) return errno == ENOENT ? FileHead{} : Unreadable(ReadFailureText(errno));
  struct stat info {};
  // Checks the opened descriptor, since the path may by now name something else.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Unreadable("NOT A FILE");
  }
  FileHead head;
  head.found = FileHead::Found::read;
  uint8_t chunk[4096];
  while (head.bytes.size() < maxBytes) {
    // Never asks for more than is left: with maxBytes 5000, a first read of 4096 leaves at most
    // 904 for the next.
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - head.bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // An error midway drops the bytes already read, so a partial file is never passed off as
      // read.
      head = Unreadable(ReadFailureText(errno));
      break;
    }
    if (n == 0) break;
    head.bytes.insert(head.bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return head;
}

bool WriteWholeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string* error) {
  if (!IsPlainFileName(name)) {
    SetError(error, "not a plain file name: " + std::string(name));
    return false;
  }
  std::string path = PathForWrite(name);
  std::string reason;
  if (ReplaceFile(path, BytesView(bytes), &reason)) return true;
  SetError(error, "cannot write " + path + ": " + reason);
  return false;
}

}  // namespace dos
