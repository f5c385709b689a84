// veltrand-install: the text-mode installer in a terminal. It installs from the
// directory it was started in; exit code 0 after INSTALLATION COMPLETE, 1 when
// the installation is incomplete.
#include <cstdio>
#include <string>

#include "installer/installer.h"
#include "cli/cli.h"
#include "platform/host/terminal/terminal_text.h"
#include "platform/machine/text.h"

namespace {

constexpr const char* kProgram = "veltrand-install";
constexpr const char* kUsage =
    "Usage: veltrand-install\n"
    "\n"
    "Installs VELTRAND from the folder it is started in (the distribution folder),\n"
    "in a terminal of at least 80 x 25. A drive map VELTRAND.DRIVES beside it says\n"
    "which folder each drive letter stands for (C: is the starting folder).\n"
    "Exit code 0 after INSTALLATION COMPLETE, 1 when it is incomplete.\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> args = cli::ParseCommandLine(kProgram, {}, argc, argv);
  if (!args) return cli::kExitUsage;
  if (!args->operands.empty()) return cli::UnexpectedArgument(kProgram, args->operands[0]);
  std::string error;
  if (!terminal::Start(&error)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 1;
  }
  int code = 1;
  try {
    code = installer::RunInstaller();
  } catch (const text::InputEnded&) {
    code = 1;  // the terminal went away before the installation was done
  }
  terminal::Stop();
  return code;
}
