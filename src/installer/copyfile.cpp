// Copying a file through a temporary file and a rename.
#include "installer/copyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace installer {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;  // open descriptor, or -1
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Copies everything from `in` to `out`; false with errno set on failure.
bool CopyBytes(int in, int out) {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(out, buffer.data(), static_cast<size_t>(got))) return false;
  }
}

}  // namespace

bool CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target, std::string* error) {
  Descriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return Fail(error, errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return Fail(error, errno);
  if (!S_ISREG(info.st_mode)) return Fail(error, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);

  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor out{::mkstemp(temporary.data())};
  if (out.fd < 0) return Fail(error, errno);
  int code = 0;
  if (::fchmod(out.fd, info.st_mode & 0777) != 0 || !CopyBytes(in.fd, out.fd) || ::fsync(out.fd) != 0) code = errno;
  int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary.c_str());
    return Fail(error, code);
  }
  return true;
}

}  // namespace installer
