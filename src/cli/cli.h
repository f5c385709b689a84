// The command-line conventions every program follows: --help prints the usage on
// standard output and exits 0, --version prints the program's name and the
// project version and exits 0, and a wrong command line is one line on standard
// error, starting with the program's name, with exit code 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

constexpr int kExitUsage = 2;  // the command line is wrong

// The project's version, "MAJOR.MINOR.PATCH".
std::string_view Version();

// When any argument is --help or --version (before a "--"), prints the usage or
// the version on standard output and returns 0; otherwise returns nothing.
std::optional<int> StandardOptions(std::string_view program, std::string_view usage, int argc,
                                   const char* const* argv);

// The line a wrong command line gives: "PROGRAM: PROBLEM (see PROGRAM --help)\n".
std::string UsageErrorLine(std::string_view program, std::string_view problem);

// Writes UsageErrorLine on standard error; returns 2.
int UsageError(std::string_view program, std::string_view problem);

// UsageError for an argument the program does not take: "unknown option" for
// one that starts with '-', "unexpected argument" for any other.
int UnexpectedArgument(std::string_view program, std::string_view argument);

}  // namespace cli
