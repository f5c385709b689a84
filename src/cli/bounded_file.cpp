// ReadBoundedFile of bounded_file.h, through the file layer's one bounded reader.
#include "cli/bounded_file.h"

#include "platform/dos/run_files.h"

namespace files {

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* error) {
  dos::BoundedRead read = dos::ReadBounded(path, maxBytes);
  if (!read.text && error) *error = read.reason;
  return std::move(read.text);
}

}  // namespace files
