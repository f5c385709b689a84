// Copying one delivered file into the destination directory without a command
// interpreter: the target is replaced completely or left as it was.
#pragma once

#include <filesystem>
#include <string>

namespace installer {

// Copies the regular file `source` to `target` through dos::ReplaceFile; the
// target takes the source's permission bits (so a program stays executable). On failure
// the target is untouched, the temporary file is gone, and `error` holds the
// reason in words ("No such file or directory", "No space left on device").
bool CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target, std::string* error);

}  // namespace installer
