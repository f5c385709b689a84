// Runs in a child process.
#include "tests/reliability/child.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace reliability {

// Forks, runs the body in the child and returns its exit code, error text and peak memory;
// RunProgram passes a body that calls execv. The parent reads the pipe to its end before waiting,
// since a child blocked on a full pipe would never exit.
ChildRun RunInChild(const std::function<int()>& body, bool fullDisk) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // Empties the stdio buffers, or the child's own flush would write the parent's pending text a
  // second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    if (fullDisk) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    const int code = body();
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(fds[1]);
  ChildRun run;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) run.errorText.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

ChildRun RunProgram(const std::vector<std::string>& argv, bool fullDisk, const std::function<void()>& beforeExec) {
  return RunInChild(
      [&argv, &beforeExec] {
        if (beforeExec) beforeExec();
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        // Reached only when execv fails, so 127 becomes the exit code.
        return 127;
      },
      fullDisk);
}

}  // namespace reliability
