// Speed of the screen dump: a full VGA screen dumped to a memory sink through the
// delivered Epson 8-pin and LaserJet 300 dpi records, side by side with netpbm's
// pbmtoepson and pbmtolj converting a PBM of the same picture; the ratios are
// printed at the end (goal: the dump within 2x of the converter).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"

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

// The PBM of the screen as it prints: a dot is black where the pattern has ink.
std::string WritePbm() {
  const std::string path = "/tmp/veltrand-dump-bench.pbm";
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << kWidth << " " << kHeight << "\n";
  for (int y = 0; y < kHeight; ++y) {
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

void DumpThrough(benchmark::State& state, int record) {
  using namespace printdev;
  ports::Simulate("LPT1", 0x90);
  sink.reserve(1 << 20);
  for (auto _ : state) {
    sink.clear();
    InitPrinterLibrary(ScreenPixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
    SetDeviceTableName(TablePath());
    SetOutputFunction(SinkByte);
    if (!OpenPrinter("LPT1", record)) {
      state.SkipWithError("the printer table did not open");
      break;
    }
    SetPatternTable(screenPatternTable);
    DumpRegion(0, 0, kWidth - 1, kHeight - 1);
    ClosePrinter(1);
    benchmark::DoNotOptimize(sink.data());
  }
  state.counters["bytes"] = static_cast<double>(sink.size());
}

void RunTool(benchmark::State& state, std::vector<std::string> args) {
  const std::string pbm = WritePbm();
  args.push_back(pbm);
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
void BM_Pbmtoepson(benchmark::State& state) { RunTool(state, {"pbmtoepson", "-dpi=120"}); }
void BM_DumpLaserJet300(benchmark::State& state) { DumpThrough(state, 5); }
void BM_Pbmtolj(benchmark::State& state) { RunTool(state, {"pbmtolj", "-resolution", "300"}); }

BENCHMARK(BM_DumpEpson8Pin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pbmtoepson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DumpLaserJet300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pbmtolj)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table and keeps every benchmark's real time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.iterations > 0) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& reporter, const std::string& ours, const std::string& theirs) {
  auto a = reporter.times.find(ours + "/real_time"), b = reporter.times.find(theirs + "/real_time");
  if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
  const double ratio = a->second / b->second;
  std::printf("%s / %s = %.2f (goal: at most 2.00) %s\n", ours.c_str(), theirs.c_str(), ratio,
              ratio <= 2.0 ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  DrawScreen();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_DumpEpson8Pin", "BM_Pbmtoepson");
  PrintRatio(reporter, "BM_DumpLaserJet300", "BM_Pbmtolj");
  benchmark::Shutdown();
  ports::ResetSimulation();
  return 0;
}
