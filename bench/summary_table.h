// The benchmark's report: per metric, median and range for each program and the ratios of
// Verbolo's median to the shell's and to Chromium's; where the memory and the CPU time go, per
// kind of process; the tab switches page by page; the targets checked as PASS/FAIL lines.
#pragma once

#include <string>
#include <vector>

#include "bench/contenders.h"
#include "bench/program_run.h"

struct BenchSetting {
  int repetitions = 0;        // full runs per program
  int short_repetitions = 0;  // runs per program that measured only the times
  // /proc/loadavg before and after: other work on the machine makes the times noisy.
  std::string load_before, load_after;
  // Why Chromium is missing from the report, where it is.
  std::string chromium_absent;
};

struct ContenderRuns {
  Contender contender;
  std::vector<RunMeasurement> runs;
};

// programs: Verbolo first, then the shell, then Chromium if it ran. The times are summarised
// over every run, memory and CPU over the full runs.
std::string SummaryTable(const BenchSetting& setting, const std::vector<ContenderRuns>& programs);
