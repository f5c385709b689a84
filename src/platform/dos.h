// DOS files: names in the current directory, matched the way DOS did.
// A DOS name matches a file case-insensitively; the exact spelling is tried first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Path of the existing file in the current directory whose name matches `name`
// (exact spelling first, then ignoring case); nothing when there is none.
std::optional<std::string> FindFile(std::string_view name);

// Path to create `name` at: the existing match if there is one, else `name` itself.
std::string PathForWrite(std::string_view name);

// True when `name` is a plain file name: not empty, no '/', '\\' or ':', not "." or "..".
bool IsPlainFileName(std::string_view name);

// Reads the file `name` (found with FindFile) up to its first `maxBytes` bytes, so that
// a file far larger than its format never fills memory. Nothing when it is missing or
// unreadable.
std::optional<std::vector<uint8_t>> ReadFileStart(std::string_view name, size_t maxBytes);

// Replaces the file `name` completely with `bytes`, or leaves the old file as it was:
// the bytes go to a temporary file in the same directory, which is then renamed over
// the old one. On failure returns false and `error` holds the reason.
bool WriteWholeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

}  // namespace dos
