// ReadBoundedFile of bounded_file.h.
#include "cli/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace files {

namespace {

std::optional<std::string> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

std::string Limit(size_t maxBytes) {
  if (maxBytes % kMegabyte == 0) return std::to_string(maxBytes / kMegabyte) + " MB";
  return std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(error, "is not a regular file");
  }
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int reason = errno;
      ::close(fd);
      return Fail(error, std::strerror(reason));
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return Fail(error, "is larger than the limit of " + Limit(maxBytes));
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace files
