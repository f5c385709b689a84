// ReadBoundedFile of bounded_file.h, through the file layer's one bounded reader;
// standard input ("-") is read here, within the same limit.
#include "cli/bounded_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/run_files.h"

namespace files {

namespace {

// Standard input may be a pipe or a terminal: it is read to its end, up to `maxBytes`.
std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string* error) {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return text;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      if (error) *error = "is larger than the limit of " + dos::LimitText(maxBytes);
      return std::nullopt;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* error) {
  if (path == kStandardInput) return ReadStandardInput(maxBytes, error);
  dos::BoundedRead read = dos::ReadBounded(path, maxBytes);
  if (!read.text && error) *error = read.reason;
  return std::move(read.text);
}

}  // namespace files
