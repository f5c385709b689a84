// Files for tests: a scratch directory made current for a test's life, and
// whole files read, written and listed byte for byte.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace support {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;  // file name -> contents

// A fresh empty directory made current for the object's life; the previous
// current directory comes back and the directory is removed when it is destroyed.
// For that life it is also the home folder (HOME, no XDG_CONFIG_HOME) and CUPS is
// looked for at a socket nobody serves, unless CUPS_SERVER names one already: a
// print to a port's default never reaches the user's own documents or printers.
// The system's paper is Letter (PAPERSIZE), whatever the machine's.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  // Writes `bytes` to the file `name` in the directory.
  void Write(const std::string& name, const Bytes& bytes) const;

 private:
  std::string path_;
  std::string previous_;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment_;  // variable, value before
};

// The bytes of a whole file; empty when it cannot be read.
Bytes ReadBytes(const std::string& path);
// Replaces the file's contents with `bytes`.
void WriteBytes(const std::string& path, const Bytes& bytes);
// The characters of `text` as bytes.
Bytes TextBytes(const std::string& text);

// Every regular file of `dir` with its contents.
Files Snapshot(const std::string& dir);

}  // namespace support
