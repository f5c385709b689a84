// Copying a file through dos::ReplaceFile, keeping the source's permission bits.
#include "installer/copyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/descriptor.h"
#include "platform/dos/dos.h"

namespace installer {

namespace {

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

// Reads everything from `in`; false with errno set on failure.
bool ReadAll(int in, std::string& bytes) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

bool CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target, std::string* error) {
  dos::Descriptor in{::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};  // a pipe must not keep it waiting
  if (in.fd < 0) return Fail(error, errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return Fail(error, errno);
  if (!S_ISREG(info.st_mode)) return Fail(error, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  std::string bytes;
  if (!ReadAll(in.fd, bytes)) return Fail(error, errno);
  return dos::ReplaceFileWithMode(target.string(), bytes, info.st_mode & 0777, error);
}

}  // namespace installer
