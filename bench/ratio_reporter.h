// The usual console table, plus ratios between benchmarks that ran side by side:
// the reporter keeps each benchmark's fastest time over its repetitions (the run
// least disturbed by the rest of the machine), and PrintRatio prints one ratio
// with its goal after the run. Real time where the work runs in another process;
// CPU time otherwise, which a busy machine disturbs less.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

enum class Clock { real, cpu };

class Reporter : public benchmark::ConsoleReporter {
 public:
  explicit Reporter(Clock clock) : clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const double time = clock_ == Clock::real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      const double ns = time / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      // With --benchmark_report_aggregates_only only the aggregates arrive: take the median.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      auto [slot, fresh] = fastest_.try_emplace(run.run_name.function_name, ns);
      if (!fresh) slot->second = std::min(slot->second, ns);
    }
  }

  // Fastest time of one iteration of benchmark `name` (at most its median), in
  // nanoseconds; 0 when it did not run (filtered out, or it failed).
  double Nanoseconds(const std::string& name) const {
    auto found = fastest_.find(name);
    return found == fastest_.end() ? 0 : found->second;
  }

 private:
  Clock clock_;
  std::map<std::string, double> fastest_;  // function name -> nanoseconds
};

// Prints "what = ratio (goal: at most goal) met"; nothing when either time is missing.
inline void PrintRatio(const char* what, double ours, double theirs, double goal) {
  if (ours <= 0 || theirs <= 0) return;
  const double ratio = ours / theirs;
  std::printf("%s = %.2f (goal: at most %.2f) %s\n", what, ratio, goal, ratio <= goal ? "met" : "NOT MET");
}

}  // namespace benchratio
