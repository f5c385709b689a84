// Runs in a child process for the reliability tests, optionally unable to grow
// any file (as on a full disk), with the child's standard error captured.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace reliability {

struct ChildRun {
  int exitCode = -1;      // exit code, or -1 when the child did not exit normally
  std::string errorText;  // what the child wrote to standard error
  long peakKilobytes = 0;  // the child's largest resident size, in kilobytes
};

// Runs `body` in a child process; its return value is the exit code. With
// `fullDisk` no regular file can grow by a single byte there (writes fail
// with "File too large", the signal for it ignored).
ChildRun RunInChild(const std::function<int()>& body, bool fullDisk);

// Runs the program `argv[0]` with its arguments in a child process; `beforeExec`,
// when given, runs in the child just before the program starts.
ChildRun RunProgram(const std::vector<std::string>& argv, bool fullDisk,
                    const std::function<void()>& beforeExec = nullptr);

}  // namespace reliability
