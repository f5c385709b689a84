// Start-up of the main program, in the order the program depends on: graphics,
// vocabulary, memory check, layout, criteria, title screen, mouse check,
// printer settings, stock data and the engine's start-up figures, the initial
// selection, the composite, the buttons and the menu bar.
#include "app/startup.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <termios.h>
#include <unistd.h>

#include "engine/composite.h"
#include "engine/ranges.h"
#include "engine/state.h"
#include "data/runtime_error.h"
#include "data/selection.h"
#include "data/stockfile.h"
#include "data/vocabulary.h"
#include "platform/machine/bios.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "screens/accuracy_screen.h"
#include "screens/industry_screen.h"
#include "screens/list_screen.h"
#include "screens/plot_screen.h"
#include "ui/about.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"

namespace app {

namespace {

constexpr uint32_t kMinimumFreeMemory = 50000;  // bytes of free heap the program needs

// Waits for one key on the terminal, without echo or Enter, when standard
// input is a terminal; returns at once otherwise.
void WaitForTerminalKey() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char c = 0;
  [[maybe_unused]] ssize_t n = read(STDIN_FILENO, &c, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// Step 2: the text-mode report of a graphics failure, exit code 1.
[[noreturn]] void GraphicsError(int result, int driver, int mode) {
  graph::CloseGraph();
  ui::ClearTextScreen();
  std::printf("\n");
  std::printf("********************* GRAPHICS ERROR *************************\n");
  std::printf("%s\n", graph::GraphErrorMsg(result).c_str());
  std::printf("\n");
  std::printf("Your system must have an EGA with 128K, a VGA,\n");
  std::printf("or an IBM8514 graphics adaptor to run VELTRAND V2.0.\n");
  std::printf("Press any key to exit.%10d%10d\n", driver, mode);
  std::fflush(stdout);
  WaitForTerminalKey();
  ui::EndProgram(1);
}

// Steps 1 and 2.
void EnterGraphics() {
  if (graph::RegisterBGIdriver(&graph::EGAVGADriverProc) < 0) ui::GraphFatal("EGA/VGA");
  if (graph::RegisterBGIfont(&graph::SmallFontProc) < 0) ui::GraphFatal("SMALL");
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  const int result = graph::GraphResult();
  if (result != graph::grOk) GraphicsError(result, driver, mode);
}

// Step 4.
void CheckMemory() {
  if (bios::FreeMemory() >= kMinimumFreeMemory) return;
  graph::SetColor(graph::LightRed);
  bios::Sound(880);
  bios::Delay(40);
  bios::NoSound();
  graph::OutTextXY(100, graph::GetMaxY() * 15 / 20,
                   "NOT ENOUGH MEMORY TO LOAD STOCK DATA AND RUN PROGRAM. YOU NEED AT LEAST 420K.");
  ui::WaitUntil([] { return ui::KeyWaiting(); });
  graph::CloseGraph();
  ui::ClearTextScreen();
  ui::EndProgram(1);
}

void CloseGraphOnRunTimeError() { graph::CloseGraph(); }

// A step of step 11: its message in white while it runs, then (unless it is
// the last) again in blue to erase it.
template <typename Work> void WithProgressMessage(std::string_view text, bool erase, Work work) {
  const int x = graph::GetMaxX() / 2, y = graph::GetMaxY() * 18 / 20;
  graph::SetColor(graph::White);
  graph::OutTextXY(x, y, text);
  work();
  if (!erase) return;
  graph::SetColor(graph::Blue);
  graph::OutTextXY(x, y, text);
}

constexpr std::string_view kReadingMessage = "READING BINARY STOCK DATA,  PLEASE WAIT.";
constexpr std::string_view kDataMissing = "VELTRAND.DAT NOT FOUND IN CURRENT DIRECTORY.";

// Ends the program after a data file that cannot be used, as for a missing one.
// The reason goes to standard error too, for a start without anyone watching
// the window (veltrand-sim, a desktop launcher's log).
[[noreturn]] void DataFileFailure(std::span<const std::string_view> lines, int exitCode = 1) {
  std::error_code ignored;
  const std::string_view first = lines.empty() ? std::string_view() : lines.front();
  std::fprintf(stderr, "veltrand: %s: %.*s\n", std::filesystem::current_path(ignored).c_str(),
               static_cast<int>(first.size()), first.data());
  ui::ShowLinesWaitAny(lines);
  graph::ClearViewPort();
  graph::CloseGraph();
  ui::EndProgram(exitCode);
}

[[noreturn]] void DataFileFailure(std::string_view line1) {
  const std::string_view lines[] = {line1, " "};
  DataFileFailure(lines);
}

// The current folder as it fits a line of the message box: its end, after "...",
// when the whole path is too wide.
std::string FolderLine() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  if (error) return "(THE CURRENT FOLDER CANNOT BE NAMED)";
  const int room = (ui::geometry.messageBoxArea.right - ui::geometry.messageBoxArea.left) - 2 * 16;
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  if (graph::TextWidth(folder) <= room) return folder;
  while (!folder.empty() && graph::TextWidth("..." + folder) > room) folder.erase(0, 1);
  return "..." + folder;
}

// A folder without the data: which folder it is, and the two ways to get data.
[[noreturn]] void MissingDataFile() {
  const std::string folder = FolderLine();
  const std::string_view lines[] = {kDataMissing, folder, "FOR THE SAMPLE: veltrand --home",
                                    "FOR YOUR OWN: veltrand-data import-prices"};
  DataFileFailure(lines);
}

// A folder without the data file is not the program's folder: the program ends
// there, as step 11 would, before step 10 can write VELTRAND.PRT into it.
// A data file that is there but cannot be read is told apart from a missing one.
void RequireDataFile() {
  const dos::FileHead file = dos::ReadFileHead(stock::kStockFileName, 0);
  if (file.found == dos::FileHead::Found::read) return;
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  WithProgressMessage(kReadingMessage, false, [&file] {
    if (file.found != dos::FileHead::Found::unreadable) MissingDataFile();
    DataFileFailure("VELTRAND.DAT CANNOT BE READ: " + file.reason + ".");
  });
}

constexpr std::string_view kDataDamaged = "VELTRAND.DAT IS DAMAGED AND CANNOT BE USED.";

// A data file cut short (or failing to read after it opened) is shown in the
// same box as a damaged one, so that a program started from the desktop says
// why it ends; the run-time library's line goes to standard error and the exit
// code stays its error number.
[[noreturn]] void ShortDataFile() {
  const std::string_view lines[] = {kDataDamaged, " "};
  ui::ShowLinesWaitAny(lines);
  graph::ClearViewPort();
  graph::CloseGraph();
  std::fprintf(stderr, "%s\n", rtl::ErrorMessage(rtl::kDiskReadError, stock::kStockFileName).c_str());
  std::fflush(stderr);
  ui::EndProgram(rtl::kDiskReadError);
}

void LoadData() {
  rtl::SetCleanupHook(CloseGraphOnRunTimeError);
  const stock::LoadResult result = stock::LoadStockData();
  if (result.outcome == stock::LoadOutcome::missing) MissingDataFile();
  if (result.outcome == stock::LoadOutcome::unreadable) {
    DataFileFailure("VELTRAND.DAT CANNOT BE READ: " + result.message + ".");
  }
  if (result.outcome == stock::LoadOutcome::short_) ShortDataFile();
  if (result.outcome != stock::LoadOutcome::loaded) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    DataFileFailure(kDataDamaged);
  }
}

// Step 11.
void LoadStockDataWithProgress() {
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  WithProgressMessage(kReadingMessage, true, LoadData);
  WithProgressMessage("CALCULATING RANGES,  PLEASE WAIT.", true, [] { engine::ComputeRanges(); });
  WithProgressMessage("CALCULATING INITIAL PARAMETERS,  PLEASE WAIT.", false, engine::ComputeInitialParameters);
}

// Step 14: every button, then the buttons of the initial choices pressed.
void InitButtons() {
  ui::InitControls();
  ui::Controls& c = ui::controls;
  c.layout[1].selected = 1;                               // plot layout SINGLE
  if (engine::projectionWindow >= 1 && engine::projectionWindow <= ui::kNumberCount) {
    c.number[engine::projectionWindow].selected = 1;      // projection window 12
  }
  if (engine::projectionMethod >= 1 && engine::projectionMethod <= ui::kMethodCount) {
    c.method[engine::projectionMethod].selected = 1;      // method LN
  }
  c.kind[1].selected = 1;                                 // plot kind HILO
  c.style[1].selected = 1;                                // plot style LINE
  c.menu[ui::kMenuList].selected = 1;                     // LIST F1
  if (selection::tagSet >= 1 && selection::tagSet <= 4) c.tagMenu[selection::tagSet].selected = 1;  // TAG ALL
  c.colorMenu[ui::colors.colorSetIndex].selected = 1;     // colour set 1
  c.portMenu[1].selected = 1;                             // printer port entry 1
  c.criteria[4].selected = 1;                             // criteria DFLT
}

}  // namespace

void ResetProgramState() {
  engine::state = engine::State{};
  ui::ResetCommandState();
  ui::colors = ui::ColorSet{};
  screens::ResetListSettings();
  screens::ResetPlotSettings();
  screens::ResetIndustrySettings();
  screens::ResetAccuracyScreen();
}

void StartUp() {
  StartPrinterLibrary();
  EnterGraphics();
  vocab::InitVocabulary();
  ResetProgramState();
  CheckMemory();
  // Step 5: the stock store's tables are static and exist already.
  ui::InitLayout();
  vocab::SetDefaultCriteria();
  ui::ShowAboutScreen();
  ui::CheckMouse();
  RequireDataFile();
  LoadPrinterSettingsFile();
  LoadStockDataWithProgress();
  selection::SelectAllStocks();
  engine::BuildIndustryComposite();
  InitButtons();
  ui::DrawMenuBar();
}

int RunProgram() {
  dos::RemoveStaleTemporaries(".");  // left by a save that was killed midway
  try {
    StartUp();
    MainLoop();
  } catch (const ui::ProgramEnded& ended) {
    return ended.exitCode;
  } catch (const host::WindowClosed&) {
    // Closing the window is EXIT PROGRAM: the program ends as the menu ends it.
  }
  graph::CloseGraph();
  return 0;
}

}  // namespace app
