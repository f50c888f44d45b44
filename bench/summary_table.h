// The benchmark's report: per metric, median and range for each program, the ratio of the
// medians, and the targets checked as PASS/FAIL lines.
#pragma once

#include <string>
#include <vector>

#include "bench/program_run.h"

struct BenchSetting {
  int repetitions = 0;
  std::string verbolo;
  std::string reference;
  // /proc/loadavg before and after: other work on the machine makes the times noisy.
  std::string load_before, load_after;
};

std::string SummaryTable(const BenchSetting& setting, const std::vector<RunMeasurement>& verbolo,
                         const std::vector<RunMeasurement>& reference);
