// The program's run inside a fuzz target: a scratch directory of its own,
// removed when the fuzzer ends, and a script run with it as the current
// directory, so that the fuzzer's corpus and findings stay where they were.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/sim_runner.h"
#include "app/sim_script.h"

namespace fuzzdata {

// A new empty directory under the temporary directory, removed with all it
// holds when the program ends; an empty path when none can be made. A fuzz
// target makes one, in LLVMFuzzerInitialize.
inline std::filesystem::path MakeScratchDirectory(const std::string& prefix) {
  static std::filesystem::path made;
  std::string dir = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(dir.data()) == nullptr) return {};
  made = dir;
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(made, error);
  });
  return made;
}

// Runs the program under `script` in `directory`, then goes back.
inline sim::RunResult RunIn(const std::filesystem::path& directory, const sim::Script& script) {
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  sim::RunResult run = sim::RunScript(script);
  std::filesystem::current_path(home);
  return run;
}

}  // namespace fuzzdata
