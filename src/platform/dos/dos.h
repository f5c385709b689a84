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

// Why a file that is there cannot be read, in capitals short enough for a message
// box line ("PERMISSION DENIED"), for the C error number `error`.
std::string ReadFailureText(int error);

// What reading the start of a file found.
struct FileHead {
  enum class Found { read, missing, unreadable } found = Found::missing;
  std::vector<uint8_t> bytes;  // read: the first bytes, at most the maximum asked for
  std::string reason;          // unreadable: why, in capitals ("PERMISSION DENIED")
};

// Reads the file `name` (found with FindFile) up to its first `maxBytes` bytes, and
// tells a file that is not there from one that is there but cannot be read (no read
// permission, or a directory, pipe or device of that name), which must never be taken
// for missing and replaced. Never waits on a pipe or device.
FileHead ReadFileHead(std::string_view name, size_t maxBytes);

// Replaces the file at `path` completely with `bytes`, or leaves the old file as it
// was. The bytes go to a new temporary file beside it (".NAME.vtmp-XXXXXX", created
// exclusively and never through a symbolic link), which is fsynced and renamed over
// `path`; then the directory is fsynced. The new file keeps the permission bits of
// the file it replaces, or gets those of a newly created file. On failure returns
// false, no temporary file is left, and `error` holds the reason in words
// ("No space left on device").
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The bytes of `bytes` as the text ReplaceFile takes.
inline std::string_view BytesView(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// ReplaceFile, giving the new file the permission bits `mode` (such as 0755).
bool ReplaceFileWithMode(const std::string& path, std::string_view bytes, unsigned mode,
                         std::string* error = nullptr);

// Replaces the file `name` in the current directory (an existing match, see
// PathForWrite) through ReplaceFile. On failure `error` holds
// "cannot write NAME: reason".
bool WriteWholeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Removes what replacements killed midway left in `directory`: regular files named
// like ReplaceFile's temporaries (".NAME.vtmp-XXXXXX"), of this user, untouched for
// a minute (a replacement still at work is younger). Anything else stays.
void RemoveStaleTemporaries(const std::string& directory);
// True for a name of that pattern.
bool IsStaleTemporaryName(std::string_view name);

}  // namespace dos
