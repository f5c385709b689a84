// The shared --help, --version and usage-error handling of every program.
#include "cli/cli.h"

#include <cstdio>
#include <string>

#ifndef VELTRAND_VERSION
#error "VELTRAND_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace cli {

std::string_view Version() { return VELTRAND_VERSION; }

std::optional<int> StandardOptions(std::string_view program, std::string_view usage, int argc,
                                   const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      if (!usage.empty() && usage.back() != '\n') std::fputc('\n', stdout);
    } else if (arg == "--version") {
      std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                  static_cast<int>(Version().size()), Version().data());
    } else {
      continue;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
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
