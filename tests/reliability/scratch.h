// Helpers of the reliability tests: the files of a directory byte for byte,
// and runs in a child process (optionally unable to grow any file, as on a
// full disk) with the child's standard error captured.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace reliability {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;  // file name -> contents

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes TextBytes(const std::string& text);

// Every regular file of `dir` with its contents.
Files Snapshot(const std::string& dir);

struct ChildRun {
  int exitCode = -1;      // exit code, or -1 when the child did not exit normally
  std::string errorText;  // what the child wrote to standard error
};

// Runs `body` in a child process; its return value is the exit code. With
// `fullDisk` no regular file can grow by a single byte there (writes fail
// with "File too large", the signal for it ignored).
ChildRun RunInChild(const std::function<int()>& body, bool fullDisk);

// Runs the program `argv[0]` with its arguments in a child process.
ChildRun RunProgram(const std::vector<std::string>& argv, bool fullDisk);

}  // namespace reliability
