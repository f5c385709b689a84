// Speed and memory of import-prices: 134 daily price files of ten years (about
// 340,000 rows), written by this program into a scratch folder, read, folded into
// quarters and put into the store.
// - The whole import on one thread should stay under 0.5 s ("under_half_second").
// - On one thread per core it should be at least 0.6 x the cores (up to 8) faster
//   than on one; the ratio is printed with the machine's core count.
// - The peak memory of an import, in a process of its own, should stay under 3x
//   its largest file above that of an import of a small file: measured for a file
//   of 32 MB of blank lines round ten years of rows, and for 2,000 years of daily
//   rows (about 34 MB).
//
// `prices_bench --write DIR [FILES]` only writes FILES price files (134 unless
// given) with their lists of 134 (list.csv, list2.csv, ...) and one file of 50
// years of daily rows (fifty.csv, listed in fifty_list.csv) into DIR, for
// bench/prices_bench/pandas_compare.py, which times pandas on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "prices/calendar.h"
#include "prices/import_prices.h"

namespace {

constexpr int kStocks = 134;
constexpr int kYears = 10;

std::string g_list;  // the list file of the generated files
int64_t g_rows = 0;

// A stock's weekday row of `day` in the layout of the common download sites,
// prices wandering between about 20 and 180.
void AppendRow(std::string& text, int32_t day, int32_t first, int stock) {
  const double t = (day - first) / 365.25;
  const double close = 100 + 80 * std::sin(t * (0.5 + stock * 0.01) + stock) * std::cos(t * 0.13 + stock * 0.5);
  const prices::CivilDate d = prices::DateOf(day);
  char row[128];
  std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%.2f,%d\n", d.year, d.month, d.day, close * 0.995,
                close * 1.01, close * 0.99, close, close * 0.98, 100000 + stock * 17 + (day % 1000));
  text += row;
}

// A price file of the weekdays of the years first to last; every `blank` bytes of
// rows are followed by as many bytes of blank lines. The count of rows.
int64_t WriteRows(const std::filesystem::path& path, int stock, int firstYear, int lastYear, size_t blank = 0) {
  std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
  const int32_t first = prices::DayNumber({firstYear, 1, 1}), last = prices::DayNumber({lastYear, 12, 31});
  int64_t rows = 0;
  size_t sinceBlank = 0;
  for (int32_t day = first; day <= last; ++day) {
    const int weekday = ((day + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; 0 is Sunday
    if (weekday == 0 || weekday == 6) continue;
    const size_t before = text.size();
    AppendRow(text, day, first, stock);
    ++rows;
    sinceBlank += text.size() - before;
    if (blank > 0 && sinceBlank >= 1000) text.append(sinceBlank * blank / 1000, '\n'), sinceBlank = 0;
  }
  std::ofstream(path, std::ios::binary) << text;
  return rows;
}

// One stock's weekday rows from 2015-01-01 to 2024-12-31.
int64_t WriteStock(const std::filesystem::path& path, int stock) {
  return WriteRows(path, stock, 2015, 2015 + kYears - 1);
}

// `files` price files in `dir` and their lists of at most 134 stocks each
// (list.csv, list2.csv, ...); the first list's path.
std::string WriteFiles(const std::filesystem::path& dir, int files = kStocks) {
  std::filesystem::create_directories(dir);
  g_rows = 0;
  for (int first = 0, number = 1; first < files; first += kStocks, ++number) {
    std::string list = "file,symbol,name,industry\n";
    for (int s = first; s < std::min(files, first + kStocks); ++s) {
      const std::string symbol = std::string(1, char('A' + s / 26 % 26)) + char('A' + s % 26) + char('0' + s / 26 / 26);
      g_rows += WriteStock(dir / ("s" + std::to_string(s) + ".csv"), s);
      list += "s" + std::to_string(s) + ".csv," + symbol + ",STOCK " + std::to_string(s) + ",OIL\n";
    }
    std::ofstream(dir / (number == 1 ? "list.csv" : "list" + std::to_string(number) + ".csv"), std::ios::binary) << list;
  }
  return (dir / "list.csv").string();
}

// range(0) is the number of threads; 0 for one per core.
void BM_ImportPrices(benchmark::State& state) {
  prices::ImportOptions options;
  options.jobs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    prices::Report report;
    const bool filled = prices::ImportPrices(g_list, options, report);
    if (!filled) {
      state.SkipWithError(report.problems.empty() ? "import refused" : report.problems.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(report);
  }
  state.counters["rows"] = static_cast<double>(g_rows);
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(g_rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportPrices)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Keeps the fastest real time of each benchmark (the run least disturbed by the
// rest of the machine).
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [slot, fresh] = seconds_.try_emplace(run.benchmark_name(), seconds);
      if (!fresh) slot->second = std::min(slot->second, seconds);
    }
  }
  double Seconds(const std::string& name) const {
    auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

// The peak resident memory in bytes of a process of its own (this program again,
// with --import) that imports the list at `list` on one thread; 0 when it failed.
double PeakOfImport(const std::string& list) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return 0;
  const std::string command = "'" + self.string() + "' --import '" + list + "'";
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return 0;
  double kilobytes = 0;
  if (std::fscanf(child, "%lf", &kilobytes) != 1) kilobytes = 0;
  return ::pclose(child) == 0 ? kilobytes * 1024 : 0;
}

// The high-water mark of this process's resident memory, in kB (VmHWM).
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  return 0;
}

// A list of the one price file `file` in `dir`.
std::string ListOf(const std::filesystem::path& dir, const std::string& file) {
  const std::filesystem::path list = dir / (file + ".list.csv");
  std::ofstream(list, std::ios::binary) << "file,symbol,name,industry\n" << file << ",BIG,BIG,OIL\n";
  return list.string();
}

// Prints the peak memory of importing each large file against its size.
void PrintMemory(const std::filesystem::path& dir) {
  WriteRows(dir / "small.csv", 1, 2015, 2024);
  WriteRows(dir / "blank.csv", 2, 2015, 2024, 240000);     // about 32 MB, nearly all of it blank lines
  WriteRows(dir / "long.csv", 3, 25, 2024);                // 2,000 years of weekdays
  const double base = PeakOfImport(ListOf(dir, "small.csv"));
  for (const char* file : {"blank.csv", "long.csv"}) {
    const double size = static_cast<double>(std::filesystem::file_size(dir / file));
    const double peak = PeakOfImport(ListOf(dir, file));
    if (base <= 0 || peak <= 0) {
      std::printf("peak memory of %s: the import failed\n", file);
      continue;
    }
    const double ratio = std::max(0.0, peak - base) / size;
    std::printf("peak memory of an import of %s (%.1f MB): %.1f MB, %.1f MB above a small file's = %.2f x the file "
                "(goal: at most 3.00) %s\n",
                file, size / 1e6, peak / 1e6, (peak - base) / 1e6, ratio, ratio <= 3 ? "met" : "NOT MET");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--import") == 0) {  // the process whose memory PeakOfImport measures
    prices::Report report;
    prices::ImportOptions options;
    options.jobs = 1;
    if (!prices::ImportPrices(argv[2], options, report)) return 1;
    std::printf("%ld\n", PeakKilobytes());
    return 0;
  }
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write") == 0) {
    const int files = argc == 4 ? std::max(1, std::atoi(argv[3])) : kStocks;
    WriteFiles(argv[2], files);
    // And one file of 50 years of daily rows, with its list.
    const std::filesystem::path dir = argv[2];
    WriteRows(dir / "fifty.csv", 7, 1975, 2024);
    std::ofstream(dir / "fifty_list.csv", std::ios::binary) << "file,symbol,name,industry\nfifty.csv,FTY,FIFTY,OIL\n";
    std::printf("%s: %d files, %lld rows, and fifty.csv\n", argv[2], files, static_cast<long long>(g_rows));
    return 0;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "vt_prices_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::perror("mkdtemp"), 1;
  g_list = WriteFiles(pattern);
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const double one = reporter.Seconds("BM_ImportPrices/1/min_time:2.000/real_time"),
               all = reporter.Seconds("BM_ImportPrices/0/min_time:2.000/real_time");
  if (one > 0)
    std::printf("import of %d files, %lld rows, one thread: %.3f s, under_half_second=%d\n", kStocks,
                static_cast<long long>(g_rows), one, one < 0.5 ? 1 : 0);
  if (one > 0 && all > 0) {
    const double goal = 0.6 * std::min(cores, 8);
    std::printf("import on %d threads (%d cores) / one thread: %.2f x faster (goal: at least %.2f) %s\n", cores, cores,
                one / all, goal, one / all >= goal ? "met" : "NOT MET");
  }
  benchmark::Shutdown();
  PrintMemory(pattern);
  std::filesystem::remove_all(pattern);
  return 0;
}
