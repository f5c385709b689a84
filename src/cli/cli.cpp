// The shared --help, --version and usage-error handling of every program, and
// the check of standard output when a program ends.
#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifndef VELTRAND_VERSION
#error "VELTRAND_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace cli {

std::string_view Version() { return VELTRAND_VERSION; }

namespace {

// What standard output has lost: the reason of the first write that failed
// (0 while none has).
int firstLoss = 0;

void NoteLoss() {
  if (firstLoss == 0) firstLoss = errno != 0 ? errno : EIO;
}

// std::cout's buffer: everything goes on to stdout, as with the standard one,
// and the reason of a write that fails is kept at once, since the C library
// drops the bytes it could not write and a later call may change errno.
class CheckedOutput : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    errno = 0;
    if (std::fputc(traits_type::to_char_type(c), stdout) != EOF) return c;
    NoteLoss();
    return traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    errno = 0;
    const size_t written = std::fwrite(s, 1, static_cast<size_t>(n), stdout);
    if (written < static_cast<size_t>(n) || std::ferror(stdout)) NoteLoss();
    return static_cast<std::streamsize>(written);
  }
  int sync() override {
    errno = 0;
    if (std::fflush(stdout) == 0) return 0;
    NoteLoss();
    return -1;
  }
};

std::string& OutputOwner() {
  static std::string program;  // the program named in a write error; empty until checked
  return program;
}

// Flushes and closes standard output; true when it holds everything written.
bool OutputComplete() {
  std::cout.flush();
  errno = 0;
  if (std::fflush(stdout) != 0) NoteLoss();
  if (std::ferror(stdout)) NoteLoss();
  errno = 0;
  // A descriptor closed before the start is no loss when nothing was written to it.
  if (std::fclose(stdout) != 0 && errno != EBADF) NoteLoss();
  return firstLoss == 0;
}

void CheckOutput() {
  if (OutputComplete()) return;
  const std::string line = OutputOwner() + ": write error: " + std::strerror(firstLoss) + "\n";
  if (::write(STDERR_FILENO, line.data(), line.size()) < 0) {
    // Nothing is left to tell it with; the exit code still does.
  }
  std::_Exit(kExitFailed);
}

}  // namespace

void CheckOutputAtExit(std::string_view program) {
  static CheckedOutput checked;
  const bool first = OutputOwner().empty();
  OutputOwner() = program;
  if (!first) return;
  std::cout.rdbuf(&checked);
  std::atexit(CheckOutput);
}

std::optional<int> StandardOptions(std::string_view program, std::string_view usage, int argc,
                                   const char* const* argv) {
  CheckOutputAtExit(program);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") {
      std::cout << usage;
      if (!usage.empty() && usage.back() != '\n') std::cout << '\n';
    } else if (arg == "--version") {
      std::cout << program << ' ' << Version() << '\n';
    } else {
      continue;
    }
    return 0;  // a failed write is told when the program ends
  }
  return std::nullopt;
}

std::string UsageErrorLine(std::string_view program, std::string_view problem) {
  std::string line(program);
  line.append(": ").append(problem).append(" (see ").append(program).append(" --help)\n");
  return line;
}

int UsageError(std::string_view program, std::string_view problem) {
  std::fputs(UsageErrorLine(program, problem).c_str(), stderr);
  return kExitUsage;
}

int UnexpectedArgument(std::string_view program, std::string_view argument) {
  const bool option = !argument.empty() && argument[0] == '-';
  std::string problem = option ? "unknown option \"" : "unexpected argument \"";
  problem.append(argument).append("\"");
  return UsageError(program, problem);
}

}  // namespace cli
