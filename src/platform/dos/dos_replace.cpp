// Replacing a file completely or not at all: a new temporary file beside the target,
// created exclusively, written, fsynced and renamed over the target, then the
// directory fsynced so the rename itself survives a crash.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/dos/descriptor.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_replace.h"

namespace dos {

namespace detail {

namespace {

constexpr int kNameAttempts = 100;    // names tried before giving up on a crowded directory
constexpr size_t kStemNameMax = 200;  // characters of the target's name in a temporary name,
                                      // so that a long name still leaves room under NAME_MAX
constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode of the file being replaced; nothing for a new file, which keeps the mode
// the system gave it on creation (0666 less the umask).
std::optional<unsigned> ModeOf(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) return std::nullopt;
  return old.st_mode & 07777;
}

// Creates the temporary file exclusively, never through a symbolic link; a name
// already taken (by another run, or planted) means trying the next one.
int CreateTemporary(const std::string& path, const SuffixSource& suffix, std::string& temporary) {
  const std::string stem = DirectoryOf(path) + "/." + FileNameOf(path).substr(0, kStemNameMax) + ".vtmp-";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = stem + suffix();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes, fsyncs and closes the temporary file; the error number on failure, else 0.
int FillTemporary(Descriptor& out, std::string_view bytes, std::optional<unsigned> mode) {
  int code = 0;
  if ((mode && ::fchmod(out.fd, static_cast<mode_t>(*mode)) != 0) || !WriteAll(out.fd, bytes) || ::fsync(out.fd) != 0)
    code = errno;
  int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

// A directory that cannot be opened for reading cannot be synced and is left so;
// a file system that cannot sync directories (EINVAL) is no failure either.
int SyncDirectory(const std::string& path) {
  Descriptor dir{::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return 0;
  if (::fsync(dir.fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

}  // namespace

std::string RandomSuffix() {
  unsigned char raw[6] = {};
  if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
    std::random_device device;
    for (unsigned char& byte : raw) byte = static_cast<unsigned char>(device());
  }
  std::string suffix;
  for (unsigned char byte : raw) suffix += kSuffixCharacters[byte % kSuffixCharacters.size()];
  return suffix;
}

bool ReplaceFileNamed(const std::string& path, std::string_view bytes, std::optional<unsigned> mode,
                      const SuffixSource& suffix, std::string* error) {
  if (FileNameOf(path).empty()) return Fail(error, EINVAL);
  const std::optional<unsigned> newMode = mode ? mode : ModeOf(path);
  std::string temporary;
  Descriptor out{CreateTemporary(path, suffix, temporary)};
  if (out.fd < 0) return Fail(error, errno);
  int code = FillTemporary(out, bytes, newMode);
  if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary.c_str());
    return Fail(error, code);
  }
  code = SyncDirectory(path);
  return code == 0 || Fail(error, code);
}

}  // namespace detail

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
  return detail::ReplaceFileNamed(path, bytes, std::nullopt, detail::RandomSuffix, error);
}

bool ReplaceFileWithMode(const std::string& path, std::string_view bytes, unsigned mode, std::string* error) {
  return detail::ReplaceFileNamed(path, bytes, mode, detail::RandomSuffix, error);
}

}  // namespace dos
