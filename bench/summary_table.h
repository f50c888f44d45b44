// The benchmark's report: per metric, median and range for each program, the ratio of the
// medians, and the targets checked as PASS/FAIL lines.
#pragma once

#include <string>
#include <vector>

#include "bench/program_run.h"

struct BenchSetting {
  int repetitions = 0;        // full runs per program
  int short_repetitions = 0;  // runs per program that measured only the times
  std::string verbolo;
  std::string reference;
  // /proc/loadavg before and after: other work on the machine makes the times noisy.
  std::string load_before, load_after;
};

// The times are summarised over every run, memory and CPU over the full runs.
std::string SummaryTable(const BenchSetting& setting, const std::vector<RunMeasurement>& verbolo,
                         const std::vector<RunMeasurement>& reference);
