// veltrand [--home]: the main program in a window (SDL host). Its files are read
// and written in the current directory, or with --home in the user's data folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/home.h"
#include "app/startup.h"
#include "cli/cli.h"
#include "platform/host/sdl/sdl_host.h"
#include "icon/icon.h"

namespace {

constexpr const char* kProgram = "veltrand";
constexpr const char* kUsage =
    "Usage: veltrand [--home]\n"
    "\n"
    "Forecasts stock prices from the quarterly figures in VELTRAND.DAT, in a window.\n"
    "The files VELTRAND.DAT, VELTRAND.PDT, VELTRAND.PRT and VELTRAND.CRI are read and\n"
    "written in the current directory.\n"
    "  --home  use the folder $XDG_DATA_HOME/veltrand (~/.local/share/veltrand)\n"
    "          instead; on the first start it is made and the sample data and the\n"
    "          printer table are copied into it\n"
    "Alt+Enter switches between the window and full screen.\n"
    "Without a display, veltrand-sim runs the program from a script.\n";

// Moves into the home folder; false when that is impossible.
bool EnterHome() {
  const std::filesystem::path folder = app::HomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::string error, warning;
  if (folder.empty()) {
    error = "--home: neither XDG_DATA_HOME nor HOME names a folder";
  } else if (app::EnterHomeFolder(folder, app::SharedDataFolder(), error, warning)) {
    if (!warning.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, warning.c_str());
    return true;
  }
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

constexpr cli::Option kOptions[] = {{"--home"}};

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> args = cli::ParseCommandLine(kProgram, kOptions, argc, argv);
  if (!args) return cli::kExitUsage;
  if (!args->operands.empty()) return cli::UnexpectedArgument(kProgram, args->operands[0]);
  const bool home = args->Has("--home");
  const std::string problem = sdlhost::DisplayProblem();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s; veltrand-sim SCRIPT runs VELTRAND without one\n", kProgram, problem.c_str());
    return 1;
  }
  if (home && !EnterHome()) return 1;
  constexpr int kIconSize = 64;
  sdlhost::SetWindowIcon(icon::RenderArgb(icon::DrawIcon(), kIconSize), kIconSize);
  return app::RunProgram();
}
