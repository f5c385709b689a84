// veltrand-sim [--dir DIR] [--final FILE.png] SCRIPT: the main program on the
// headless host, driven by a script, in the current directory (or DIR). Exit
// code 0 when the script is used up, the program's own code when it ends (1
// when it ends with 0 before the script's last command), 1 on a script error,
// 2 after a wrong command line.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/sim_runner.h"
#include "app/sim_script.h"
#include "cli/bounded_file.h"
#include "cli/cli.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "veltrand-sim";
constexpr size_t kMaxScriptBytes = files::kMegabyte;  // a script is read whole, up to here
constexpr const char* kUsage =
    "Usage: veltrand-sim [--dir DIR] [--final FILE.png] SCRIPT\n"
    "\n"
    "Runs VELTRAND without a display, driven by the commands of SCRIPT (- reads them\n"
    "from standard input), in the current directory or in DIR (where it finds\n"
    "VELTRAND.DAT and writes its files).\n"
    "  --dir DIR         run in DIR; SCRIPT and FILE.png are still taken from here\n"
    "  --final FILE.png  when the script is used up, write the last screen as a PNG\n"
    "Exit code 0 when the script is used up, the program's own code when it ends,\n"
    "1 for a script that cannot be read or run (an error in it, a command the\n"
    "program ended before), 2 after a wrong command line.\n";

struct Arguments {
  std::string script, finalPng, dir;
};

constexpr cli::Option kOptions[] = {{"--dir", true}, {"--final", true}};

// The arguments, or the exit code of a wrong command line.
int ParseArguments(int argc, char** argv, Arguments& args) {
  const std::optional<cli::Arguments> given = cli::ParseCommandLine(kProgram, kOptions, argc, argv);
  if (!given) return cli::kExitUsage;
  if (given->operands.empty()) return cli::UsageError(kProgram, "no script");
  if (given->operands.size() > 1) return cli::UnexpectedArgument(kProgram, given->operands[1]);
  args.script = given->operands[0];
  args.finalPng = given->Value("--final").value_or("");
  args.dir = given->Value("--dir").value_or("");
  return 0;
}

// Moves into `dir`, with paths given on the command line kept where they were.
bool EnterDirectory(const std::string& dir, std::string& finalPng) {
  std::error_code ec;
  if (!finalPng.empty()) finalPng = fs::absolute(finalPng, ec).string();
  fs::current_path(dir, ec);
  if (!ec) return true;
  std::fprintf(stderr, "%s: cannot run in %s: %s\n", kProgram, dir.c_str(), ec.message().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  Arguments args;
  if (int wrong = ParseArguments(argc, argv, args)) return wrong;
  std::string why;
  const std::optional<std::string> text = files::ReadBoundedFile(args.script, kMaxScriptBytes, &why);
  if (!text) {
    std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, args.script.c_str(), why.c_str());
    return cli::kExitFailed;
  }
  const sim::ParseResult parsed = sim::ParseScript(*text);
  if (!parsed.ok) {
    std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), parsed.errorLine, parsed.error.c_str());
    return cli::kExitFailed;
  }
  if (!args.dir.empty() && !EnterDirectory(args.dir, args.finalPng)) return cli::kExitFailed;
  const sim::RunResult run = sim::RunScript(parsed.script, args.finalPng, true);
  if (!run.error.empty()) {
    if (run.errorLine > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), run.errorLine, run.error.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", kProgram, run.error.c_str());
    }
  }
  return run.exitCode;
}
