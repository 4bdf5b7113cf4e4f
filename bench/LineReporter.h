// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One "name value unit" line per run (time per iteration in the benchmark's unit), then one
// "name_counter value" line per counter; "name error message" for a run that failed. Remembers each run's
// time by the benchmark's own name (the part before any "/"), so that a program can print ratios once all
// have run.
class LineReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred) {
                std::printf("%s error %s\n", name.c_str(), run.error_message.c_str());
                continue;
            }
            const double value = run.GetAdjustedRealTime();
            times[name.substr(0, name.find('/'))] = value;
            std::printf("%s %.3f %s\n", name.c_str(), value, benchmark::GetTimeUnitString(run.time_unit));
            Extra(name, value);
            for (const auto& [counter, figure] : run.counters)
                std::printf("%s_%s %.3f\n", name.c_str(), counter.c_str(), figure.value);
        }
    }
    // Lines a program adds after a run's time.
    virtual void Extra(const std::string& name, double value) {}

    std::map<std::string, double> times;
};

}  // namespace bench
