// veltrand [--home] [FOLDER]: the main program in a window (SDL host). Its files
// are read and written in the current directory, in FOLDER (or the folder of a
// VELTRAND.DAT named), or with --home in the user's data folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/home.h"
#include "app/startup.h"
#include "cli/cli.h"
#include "platform/host/sdl/sdl_host.h"
#include "icon/icon.h"

namespace {

// Takes the program from its command line to the running window. main handles the standard
// options, checks the arguments, settles the folder and makes sure there is a display before it
// changes directory, sets the icon and calls RunProgram. The folder must be entered first because
// RunProgram works in the current directory. A failure on the way prints a line to standard error
// and ends with a failure code.
constexpr const char* kProgram = "veltrand";
constexpr const char* kUsage =
    "Usage: veltrand [--home] [FOLDER | FOLDER/VELTRAND.DAT]\n"
    "\n"
    "Forecasts stock prices from the quarterly figures in VELTRAND.DAT, in a window.\n"
    "The files VELTRAND.DAT, VELTRAND.PDT, VELTRAND.PRT and VELTRAND.CRI are read and\n"
    "written in the current directory, or in FOLDER (the folder of the data file named).\n"
    "  --home  without FOLDER, use the folder $XDG_DATA_HOME/veltrand\n"
    "          (~/.local/share/veltrand); on the first start it is made and the sample\n"
    "          data and the printer table are copied into it, and later starts bring a\n"
    "          newer installed copy of a file you have not changed\n"
    "Alt+Enter switches between the window and full screen.\n"
    "Without a display, veltrand-sim runs the program from a script.\n";

// Moves into the home folder; false when that is impossible.
bool EnterHome() {
  const std::filesystem::path folder = app::HomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::string error, warning;
  if (folder.empty()) {
    error = "--home: neither XDG_DATA_HOME nor HOME names a folder";
  } else if (app::EnterHomeFolder(folder, app::SharedDataFolder(), error, warning)) {
    // A warning does not stop the start; it is only printed.
    if (!warning.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, warning.c_str());
    return true;
  }
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

constexpr cli::Option kOptions[] = {{"--home"}};

}  // namespace

int main(int argc, char** argv) {
  // Holds a value only when --help or --version was answered, and the program then ends with that
  // code. The call also sets up the check of standard output at exit, so it comes before anything
  // else.
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> args = cli::ParseCommandLine(kProgram, kOptions, argc, argv);
  if (!args) return cli::kExitUsage;
  if (args->operands.size() > 1) return cli::UnexpectedArgument(kProgram, args->operands[1]);
  std::filesystem::path folder;
  if (!args->operands.empty()) {
    std::string error;
    folder = app::FolderNamed(args->operands[0], error);
    if (folder.empty()) return std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str()), cli::kExitFailed;
  }
  // A named FOLDER wins, and --home is then ignored without a message.
  const bool home = folder.empty() && args->Has("--home");
  const std::string problem = sdlhost::DisplayProblem();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s; veltrand-sim SCRIPT runs VELTRAND without one\n", kProgram, problem.c_str());
    return 1;
  }
  // Comes after the display check, so a start without a display does not create or fill the home
  // folder.
  if (home && !EnterHome()) return 1;
  std::error_code ec;
  if (!folder.empty()) std::filesystem::current_path(folder, ec);
  // `ec` is still clear when no folder was named, so this test passes for --home and for the
  // current directory.
  if (ec) return std::fprintf(stderr, "%s: cannot run in %s: %s\n", kProgram, folder.c_str(), ec.message().c_str()), 1;
  constexpr int kIconSize = 64;
  sdlhost::SetWindowIcon(icon::RenderArgb(icon::DrawIcon(), kIconSize), kIconSize);
  return app::RunProgram();
}
