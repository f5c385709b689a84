// Speed of the screen dump: a full VGA screen dumped to a memory sink through the
// delivered Epson 8-pin and LaserJet 300 dpi records, side by side with netpbm's
// pbmtoepson and pbmtolj converting a PBM of the same picture. The dump runs in
// this process; a converter is a new process each time, so its start-up is taken
// out: it converts a PBM of the screen repeated kScreens times and a PBM of one
// row, and one screen's work is the difference divided by kScreens. The ratios
// of the dump to that work are printed at the end (goal: within 2x). Beside them,
// the LaserJet 300 dpi stream of the screen rendered to a Letter PDF (goal: under
// 50 ms), the same stream rendered and placed on the sheet as a page port makes it
// (a PDF, and a PNG drawn at 300 dpi), and the worst streams of each kind (rows or
// lines printed over the same dots again and again, blank pages of a fine grid as a
// PNG): each renders or is refused in under a second, and the slowest is printed at
// the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

constexpr int kWidth = 640, kHeight = 480;
std::vector<uint8_t> screen;  // colours of a chart-like screen
std::vector<uint8_t> sink;    // the bytes a dump sent

void DrawScreen() {
  screen.assign(kWidth * kHeight, 1);  // blue background: blank in the print patterns
  auto fill = [](int x1, int y1, int x2, int y2, uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) screen[y * kWidth + x] = c;
  };
  fill(0, 0, 639, 20, 7);                                      // menu bar
  for (int i = 0; i < 8; ++i) fill(8 + i * 79, 2, 78 + i * 79, 18, i == 2 ? 15 : 3);
  fill(40, 40, 600, 440, 0);                                   // chart area
  for (int x = 40; x <= 600; x += 40) fill(x, 40, x, 440, 8);  // grid
  for (int x = 40; x < 600; ++x) {
    const int y = 240 + ((x * 37) % 160) - 80;
    fill(x, y, x, y + 2, 14);                                  // price line
    fill(x, 300 + (x % 50), x, 302 + (x % 50), 10);
  }
  fill(0, 460, 639, 479, 12);                                  // status line
}

int ScreenPixel(int x, int y) { return screen[y * kWidth + x]; }
void SinkByte(uint8_t byte) { sink.push_back(byte); }

std::string TablePath() { return VELTRAND_PDT_PATH; }

constexpr int kScreens = 10;  // screens in the tall PBM
constexpr int kOneRow = 240;  // the screen row of the one-row PBM: through the chart

// A scratch directory of this run for the PBM files; main removes it.
const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "dump-bench-XXXXXX").string();
    if (mkdtemp(d.data()) == nullptr) std::abort();
    return d;
  }();
  return dir;
}

// A PBM of `rows` screen rows as they print, from `first` on, wrapping round the
// screen: a dot is black where the pattern has ink. Returns its path.
std::string WritePbm(const std::string& name, int first, int rows) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << kWidth << " " << rows << "\n";
  for (int r = 0; r < rows; ++r) {
    const int y = (first + r) % kHeight;
    for (int x = 0; x < kWidth; x += 8) {
      uint8_t byte = 0;
      for (int b = 0; b < 8; ++b) {
        const int c = screen[y * kWidth + x + b];
        if ((printdev::screenPatternTable[c][y & 7] >> (7 - b)) & 1) byte |= static_cast<uint8_t>(0x80 >> b);
      }
      out.put(static_cast<char>(byte));
    }
  }
  return path;
}

// Prints the screen through `record` into the sink; false when the table did not open.
bool DumpToSink(int record) {
  using namespace printdev;
  sink.clear();
  InitPrinterLibrary(ScreenPixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  SetDeviceTableName(TablePath());
  SetOutputFunction(SinkByte);
  if (!OpenPrinter("LPT1", record)) return false;
  SetPatternTable(screenPatternTable);
  DumpRegion(0, 0, kWidth - 1, kHeight - 1);
  ClosePrinter(1);
  return true;
}

void DumpThrough(benchmark::State& state, int record) {
  ports::Simulate("LPT1", 0x90);
  sink.reserve(1 << 20);
  for (auto _ : state) {
    if (!DumpToSink(record)) {
      state.SkipWithError("the printer table did not open");
      break;
    }
    benchmark::DoNotOptimize(sink.data());
  }
  state.counters["bytes"] = static_cast<double>(sink.size());
}

// The page the LaserJet 300 dpi record's stream of the screen prints, rendered and
// made a Letter PDF.
void BM_RenderLaserJet300Pdf(benchmark::State& state) {
  ports::Simulate("LPT1", 0x90);
  if (!DumpToSink(2)) return state.SkipWithError("the printer table did not open");
  const std::vector<uint8_t> stream = sink;
  const pagerender::Printer printer{pagerender::Language::Pcl, 300, 300};
  size_t bytes = 0;
  for (auto _ : state) {
    const auto pages = pagerender::RenderStream(stream.data(), stream.size(), printer, pagerender::Paper::Letter);
    const std::string pdf = pagerender::PagesPdf(pages, pagerender::Paper::Letter);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf bytes"] = static_cast<double>(bytes);
}

// The same stream as a page port makes it now: rendered and placed on a Letter sheet
// as a PDF (range 0) or a PNG (range 1), the screen's 640 x 480 pixels as the picture.
void BM_RenderLaserJet300Placed(benchmark::State& state) {
  ports::Simulate("LPT1", 0x90);
  if (!DumpToSink(2)) return state.SkipWithError("the printer table did not open");
  const std::vector<uint8_t> stream = sink;
  const pagerender::Printer printer{pagerender::Language::Pcl, 300, 300};
  const pagerender::Placement placement{640, 480, false};
  size_t bytes = 0;
  for (auto _ : state) {
    const auto pages = pagerender::RenderStream(stream.data(), stream.size(), printer, pagerender::Paper::Letter);
    const std::string file = state.range(0) == 0
                                 ? pagerender::PlacedPagesPdf(pages, pagerender::Paper::Letter, placement)
                                 : pagerender::PlacedPagesPng(pages, pagerender::Paper::Letter, placement);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file bytes"] = static_cast<double>(bytes);
}

// ---- the worst streams of each kind: rendered, or refused, in under a second ----

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// PCL delta rows: one full row, then five-byte rows that repeat it, going back to
// the top of the page every 1,000 rows, so every row overprints the same dots.
std::vector<uint8_t> RepeatedPclRows(size_t size) {
  std::string s = "\x1b*r1A\x1b*b8192W" + std::string(8192, '\xff') + "\x1b*b3M";
  for (int row = 0; s.size() < size; ++row) s += row % 1000 == 999 ? "\x1b*p0Y" : "\x1b*b0W";
  return Bytes(s);
}

// Epson lines of 60-dpi columns printed over each other: ESC K, then CR, again.
std::vector<uint8_t> OverprintedEpsonLines(size_t size) {
  std::string line = "\x1bK\xe0\x01" + std::string(480, '\xff') + "\r";
  std::string s;
  while (s.size() < size) s += line;
  return Bytes(s);
}

// Form feeds: blank pages, which a PNG holds whole.
std::vector<uint8_t> FormFeeds(size_t count) { return std::vector<uint8_t>(count, 0x0C); }

struct WorstCase {
  const char* name;
  std::vector<uint8_t> (*stream)(size_t);
  size_t size;
  pagerender::Printer printer;
  bool png;  // made into a PNG, else a PDF
};

// clang-format off
const WorstCase kWorstCases[] = {
  {"pcl_repeated_rows_1MB_300dpi",   RepeatedPclRows,       1 << 20,  {pagerender::Language::Pcl, 300, 300},     false},
  {"pcl_repeated_rows_10MB_300dpi",  RepeatedPclRows,       10 << 20, {pagerender::Language::Pcl, 300, 300},     false},
  {"pcl_repeated_rows_10MB_1200dpi", RepeatedPclRows,       10 << 20, {pagerender::Language::Pcl, 1200, 1200},   false},
  {"epson_overprint_24MB_1200dpi",   OverprintedEpsonLines, 24 << 20, {pagerender::Language::EscP9, 1200, 1200}, false},
  {"epson_overprint_64MB_1200dpi",   OverprintedEpsonLines, 64 << 20, {pagerender::Language::EscP24, 1200, 1200}, false},
  {"form_feeds_16_pages_1200dpi_png", FormFeeds,            16,       {pagerender::Language::Pcl, 1200, 1200},   true},
  {"form_feeds_16_pages_1200x72_png", FormFeeds,            16,       {pagerender::Language::EscP9, 1200, 72},   true},
};
// clang-format on

void BM_WorstStream(benchmark::State& state, const WorstCase& c) {
  const std::vector<uint8_t> stream = c.stream(c.size);
  bool refused = false;
  for (auto _ : state) {
    const auto pages = pagerender::RenderStream(stream.data(), stream.size(), c.printer, pagerender::Paper::Letter);
    std::string file;
    if (!pages.overLimit) file = c.png ? pagerender::PagesPng(pages) : pagerender::PagesPdf(pages, pagerender::Paper::Letter);
    refused = file.empty();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["refused"] = refused ? 1 : 0;
}

// Runs the converter on a PBM of `rows` rows from screen row `first`, once an iteration.
void RunTool(benchmark::State& state, std::vector<std::string> args, int first, int rows) {
  args.push_back(WritePbm(args[0] + "-" + std::to_string(rows) + ".pbm", first, rows));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("netpbm is not installed");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the converter failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_DumpEpson8Pin(benchmark::State& state) { DumpThrough(state, 1); }
void BM_DumpLaserJet300(benchmark::State& state) { DumpThrough(state, 2); }

const std::vector<std::string> epson = {"pbmtoepson", "-dpi=120"};
const std::vector<std::string> laserJet = {"pbmtolj", "-resolution", "300"};
void BM_PbmtoepsonScreens(benchmark::State& state) { RunTool(state, epson, 0, kScreens * kHeight); }
void BM_PbmtoepsonOneRow(benchmark::State& state) { RunTool(state, epson, kOneRow, 1); }
void BM_PbmtoljScreens(benchmark::State& state) { RunTool(state, laserJet, 0, kScreens * kHeight); }
void BM_PbmtoljOneRow(benchmark::State& state) { RunTool(state, laserJet, kOneRow, 1); }

BENCHMARK(BM_DumpEpson8Pin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoepsonScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoepsonOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DumpLaserJet300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLaserJet300Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLaserJet300Placed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoljScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoljOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints what one screen costs the converter without its start-up, and the
// dump's ratio to it.
void PrintAgainst(const benchratio::Reporter& reporter, const char* dump, const char* tool, const std::string& name) {
  const double ours = reporter.Nanoseconds(dump);
  const double screens = reporter.Nanoseconds(name + "Screens"), oneRow = reporter.Nanoseconds(name + "OneRow");
  if (ours <= 0 || screens <= 0 || oneRow <= 0) return;
  const double work = (screens - oneRow) / kScreens;
  std::printf("%s: %.3f ms a run of one row (start-up), %.3f ms a screen without it\n", tool, oneRow / 1e6,
              work / 1e6);
  if (work <= 0) {
    std::printf("%s: its start-up hides its work on this machine; no ratio\n", tool);
    return;
  }
  benchratio::PrintRatio((std::string(dump) + " / " + tool + " without start-up").c_str(), ours, work, 2.0);
}

}  // namespace

// The slowest of the worst streams, against its goal of a second.
void PrintWorstCase(const benchratio::Reporter& reporter) {
  double worst = 0;
  std::string which;
  for (const WorstCase& c : kWorstCases) {
    const double ns = reporter.Nanoseconds(std::string("BM_WorstStream/") + c.name);
    if (ns > worst) worst = ns, which = c.name;
  }
  if (worst <= 0) return;
  std::printf("worst stream: %s, %.0f ms (goal: under 1000 ms) %s\n", which.c_str(), worst / 1e6,
              worst < 1e9 ? "met" : "NOT met");
}

int main(int argc, char** argv) {
  DrawScreen();
  for (const WorstCase& c : kWorstCases)
    benchmark::RegisterBenchmark((std::string("BM_WorstStream/") + c.name).c_str(), BM_WorstStream, c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter(benchratio::Clock::real);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainst(reporter, "BM_DumpEpson8Pin", "pbmtoepson", "BM_Pbmtoepson");
  PrintAgainst(reporter, "BM_DumpLaserJet300", "pbmtolj", "BM_Pbmtolj");
  PrintWorstCase(reporter);
  benchmark::Shutdown();
  ports::ResetSimulation();
  std::filesystem::remove_all(ScratchDir());
  return 0;
}
