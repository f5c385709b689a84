// Helpers of scratch.h.
#include "tests/reliability/scratch.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace reliability {

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Looks only at the top level of the directory; the map orders entries by name, so two snapshots
// compare equal whatever order the iterator gives.
Files Snapshot(const std::string& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

ChildRun RunInChild(const std::function<int()>& body, bool fullDisk) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // Empties the stdio buffers before the fork; otherwise the child inherits pending output and its
  // own flush prints it a second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    if (fullDisk) {
      // The default action of this signal would kill the child at the first refused write. The
      // ignored signal and the limit both survive execv, so they hold for RunProgram too.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    const int code = body();
    // _exit skips the stdio flush, so buffered output would be lost without this.
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(fds[1]);
  // The pipe is drained before waiting, because a child blocked on a full pipe would never exit.
  ChildRun run;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) run.errorText.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Only the low eight bits arrive: a body returning 256 reports 0.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

ChildRun RunProgram(const std::vector<std::string>& argv, bool fullDisk) {
  return RunInChild(
      [&argv] {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        // Reached only when execv fails, so the caller sees exit code 127.
        return 127;
      },
      fullDisk);
}

}  // namespace reliability
