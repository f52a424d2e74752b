#pragma once
// What every benchmark prints after its runs: one line per figure, beside the floor it is measured
// against in the same run and its goal, in one shape that scripts/benchmarks gathers into
// docs/performance.md:
//   figure | <measure> | <value> | <floor> | <goal> | met
// A benchmark whose run failed exits non-zero. Times are the median CPU time per iteration of repeated runs:
// the machine is shared, and CPU time is what a busy neighbour disturbs least.

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// printf into a string.
inline std::string Text(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

inline void Figure(const std::string& measure, const std::string& value, const std::string& floor,
                   const std::string& goal, bool met) {
    std::printf("figure | %s | %s | %s | %s | %s\n", measure.c_str(), value.c_str(), floor.c_str(),
                goal.c_str(), met ? "met" : "missed");
}

/// Keeps each benchmark's median (or only) CPU seconds per iteration and its counters, by "name/args".
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s failed: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                failed_ = true;
            }
            // Repetitions come first and their median last, so the median is what stays.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            seconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            manual[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    /// Real time, which is the iterations' own figure where a benchmark sets its times by hand.
    std::map<std::string, double> manual;
    std::map<std::string, std::map<std::string, double>> counters;
    /// Whether any run stopped with an error: the benchmark then exits non-zero.
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

}  // namespace bench
