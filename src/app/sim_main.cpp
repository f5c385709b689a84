// veltrand-sim [--final FILE.png] SCRIPT: the main program on the headless
// host, driven by a script, in the current directory. Exit code 0 when the
// script is used up, the program's own code when it ends, 2 on a script error.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim_runner.h"
#include "app/sim_script.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: veltrand-sim [--final FILE.png] SCRIPT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath, finalPng;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--final" && i + 1 < argc) {
      finalPng = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty()) return Usage();
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "veltrand-sim: cannot read %s\n", scriptPath.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const sim::ParseResult parsed = sim::ParseScript(text.str());
  if (!parsed.ok) {
    std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), parsed.errorLine, parsed.error.c_str());
    return 2;
  }
  const sim::RunResult run = sim::RunScript(parsed.script, finalPng);
  if (!run.error.empty()) {
    if (run.errorLine > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), run.errorLine, run.error.c_str());
    } else {
      std::fprintf(stderr, "veltrand-sim: %s\n", run.error.c_str());
    }
  }
  return run.exitCode;
}
