// The command-line conventions every program follows: --help prints the usage on
// standard output and exits 0, --version prints the program's name and the
// project version and exits 0, and a wrong command line is one line on standard
// error, starting with the program's name, with exit code 2. Standard output is
// checked when the program ends: what could not be written is a failure.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

constexpr int kExitFailed = 1;  // the work failed (a bad or missing file included)
constexpr int kExitUsage = 2;   // the command line is wrong

// The project's version, "MAJOR.MINOR.PATCH".
std::string_view Version();

// When any argument is --help, -h or --version (before a "--"), prints the usage
// or the version on standard output and returns 0; otherwise returns nothing.
// Either way CheckOutputAtExit(program) is in force from here on.
std::optional<int> StandardOptions(std::string_view program, std::string_view usage, int argc,
                                   const char* const* argv);

// From now on, when the program ends (returning from main or by exit), its
// standard output is flushed and closed; when anything written to it was lost
// (a full disk, a closed descriptor) the program says "PROGRAM: write error:
// REASON" on standard error and its exit code is 1, so that a truncated output
// never passes for a complete one.
void CheckOutputAtExit(std::string_view program);

// The line a wrong command line gives: "PROGRAM: PROBLEM (see PROGRAM --help)\n".
std::string UsageErrorLine(std::string_view program, std::string_view problem);

// Writes UsageErrorLine on standard error; returns 2.
int UsageError(std::string_view program, std::string_view problem);

// UsageError for an argument the program does not take: "unknown option" for
// one that starts with '-' (but is not "-"), "unexpected argument" for any other.
int UnexpectedArgument(std::string_view program, std::string_view argument);

// ---- the option table ----
// One option a program takes, by its long name ("--dir").
struct Option {
  std::string_view name;
  bool takesValue = false;  // "--dir DIR" and "--dir=DIR"
};

// A command line taken apart: the options given, in their order, and the
// other arguments (operands), in theirs.
struct Arguments {
  struct Given {
    std::string_view name;  // as in the table
    std::string value;      // empty for an option without a value
  };
  std::vector<Given> options;
  std::vector<std::string> operands;

  bool Has(std::string_view name) const;
  // The value of the last `name` given, or nothing.
  std::optional<std::string> Value(std::string_view name) const;
};

// Takes `args` apart by `table`, the same way in every program: "--name value"
// and "--name=value" for an option that takes a value, "--" ends the options
// (everything after it is an operand), and "-" alone is an operand (standard
// input or output). Nothing, with `problem` set, for an option not in the table
// ("unknown option \"-x\""), a missing value ("--dir needs a value") or a value
// given to an option that takes none ("--home takes no value").
std::optional<Arguments> ParseArguments(std::span<const Option> table, std::span<const std::string> args,
                                        std::string& problem);

// ParseArguments of argv[1..argc-1]; a wrong command line is told with
// UsageError and gives nothing, the exit code then being kExitUsage.
std::optional<Arguments> ParseCommandLine(std::string_view program, std::span<const Option> table, int argc,
                                          const char* const* argv);

}  // namespace cli
