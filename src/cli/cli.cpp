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

// Flushes standard output and closes its descriptor (some file systems report
// a failed write only then); true when it holds everything written. The stream
// itself stays open, empty, for the library's own flush at the very end.
bool OutputComplete() {
  std::cout.flush();
  errno = 0;
  if (std::fflush(stdout) != 0) NoteLoss();
  if (std::ferror(stdout)) NoteLoss();
  errno = 0;
  // A descriptor closed before the start is no loss when nothing was written to it.
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF) NoteLoss();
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
  const bool first = OutputOwner().empty();
  OutputOwner() = program;
  if (!first) return;
  // Never destroyed: std::cout is flushed once more after every static object is gone.
  static CheckedOutput* const checked = new CheckedOutput;
  std::cout.rdbuf(checked);
  std::atexit(CheckOutput);
}

std::optional<int> StandardOptions(std::string_view program, std::string_view usage, int argc,
                                   const char* const* argv) {
  CheckOutputAtExit(program);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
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

namespace {

bool LooksLikeOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

int UnexpectedArgument(std::string_view program, std::string_view argument) {
  if (!LooksLikeOption(argument)) return UsageError(program, "unexpected argument " + Quoted(argument));
  const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
  return UsageError(program, "unknown option " + Quoted(argument.substr(0, equals)));
}

// ---- the option table ----

bool Arguments::Has(std::string_view name) const {
  for (const Given& g : options)
    if (g.name == name) return true;
  return false;
}

std::optional<std::string> Arguments::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const Given& g : options)
    if (g.name == name) value = g.value;
  return value;
}

std::optional<Arguments> ParseArguments(std::span<const Option> table, std::span<const std::string> args,
                                        std::string& problem) {
  Arguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (!LooksLikeOption(arg)) {
      parsed.operands.push_back(arg);
      continue;
    }
    const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const Option* option = nullptr;
    for (const Option& o : table)
      if (o.name == name) option = &o;
    if (option == nullptr) return problem = "unknown option " + Quoted(name), std::nullopt;
    Arguments::Given given{option->name, ""};
    if (equals != std::string::npos) {
      if (!option->takesValue) return problem = std::string(name) + " takes no value", std::nullopt;
      given.value = arg.substr(equals + 1);
    } else if (option->takesValue) {
      if (i + 1 >= args.size()) return problem = std::string(name) + " needs a value", std::nullopt;
      given.value = args[++i];
    }
    parsed.options.push_back(std::move(given));
  }
  return parsed;
}

std::optional<Arguments> ParseCommandLine(std::string_view program, std::span<const Option> table, int argc,
                                          const char* const* argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string problem;
  std::optional<Arguments> parsed = ParseArguments(table, args, problem);
  if (!parsed) UsageError(program, problem);
  return parsed;
}

}  // namespace cli
