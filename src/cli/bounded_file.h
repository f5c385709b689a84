// Whole-file input of the command-line programs (scripts, CSV files): only a regular
// file, and only up to a stated size, so /dev/zero, a pipe or a directory given by
// mistake is refused with a message instead of filling memory or passing as empty.
// It is the file layer's bounded reader (dos::ReadBounded), so a file read here is
// an input of the run that no output of it may replace.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dos/run_files.h"

namespace files {

using dos::kMegabyte;

// The name that stands for standard input.
inline constexpr const char* kStandardInput = "-";

// The contents of the regular file at `path` (or of standard input, for "-")
// when it holds at most `maxBytes`;
// otherwise nothing, and `error` says why ("is not a regular file", "is larger
// than the limit of 1 MB", the system's reason it cannot be read).
std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* error);

}  // namespace files
