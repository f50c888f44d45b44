// Start-up benchmark: runs Verbolo and the reference browser in turn on the same local pages
// and reports start-up times, memory and idle CPU side by side. Usage:
//   startup_bench [--repetitions N] [--short-repetitions M] [--output FILE]
#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_pages.h"
#include "bench/program_run.h"
#include "bench/summary_table.h"
#include "tests/support/loopback_web_server.h"

namespace {
constexpr char kUsage[] =
    "usage: startup_bench [--repetitions N] [--short-repetitions M] [--output FILE]";

struct Options {
  int repetitions = 5;         // full runs per program: times, memory and CPU
  int short_repetitions = 20;  // further runs per program that measure only the two times
  std::string output;
};

int Count(const std::string& option, const char* value, int minimum) {
  std::size_t used = 0;
  int count = 0;
  try {
    count = std::stoi(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || value[used] != '\0' || count < minimum) {
    throw std::invalid_argument(option + " takes a whole number of at least " +
                                std::to_string(minimum) + "\n" + kUsage);
  }
  return count;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--repetitions" && has_value) {
      options.repetitions = Count(arg, argv[++i], 1);
    } else if (arg == "--short-repetitions" && has_value) {
      options.short_repetitions = Count(arg, argv[++i], 0);
    } else if (arg == "--output" && has_value) {
      options.output = argv[++i];
    } else {
      throw std::invalid_argument(kUsage);
    }
  }
  return options;
}

// The first three fields of /proc/loadavg: 1, 5 and 15 minute averages.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) throw std::runtime_error("Cannot read /proc/loadavg");
  return one + " " + five + " " + fifteen;
}

void Describe(const char* label, int number, const RunMeasurement& m) {
  if (m.length == RunLength::kShort) {
    std::fprintf(stderr, "%-9s run %d (short): mapped %.0f ms, loaded %.0f ms\n", label, number,
                 m.window_mapped_ms, m.all_loaded_ms);
    return;
  }
  std::fprintf(stderr,
               "%-9s run %d: mapped %.0f ms, loaded %.0f ms, PSS %.1f MiB (%d processes), "
               "tree CPU %.0f / %.0f ms, main CPU %.0f ms\n",
               label, number, m.window_mapped_ms, m.all_loaded_ms, m.tree_pss_mib, m.tree_processes,
               m.tree_cpu_first_ms, m.tree_cpu_second_ms, m.main_cpu_second_ms);
}
}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    // Web processes orphaned by a program become ours, so a leftover cannot go unnoticed.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    BenchSetting setting{options.repetitions, options.short_repetitions, VERBOLO_BINARY,
                         REFERENCE_BINARY, LoadAverage(), ""};
    LoopbackWebServer server;
    const std::vector<std::string> addresses = PaneAddresses();
    ServeBenchPages(server, addresses);

    std::vector<RunMeasurement> verbolo, reference;
    // Run 0 of each is the warm-up (page cache, font cache): measured, shown, not counted. The
    // full runs come first, then the short ones; the programs take turns throughout.
    const int runs = options.repetitions + options.short_repetitions;
    for (int run = 0; run <= runs; ++run) {
      const RunLength length =
          run >= 1 && run <= options.repetitions ? RunLength::kFull : RunLength::kShort;
      const RunMeasurement v = MeasureRun(setting.verbolo, server, addresses, length);
      Describe(run == 0 ? "(warm-up) Verbolo" : "Verbolo", run, v);
      const RunMeasurement r = MeasureRun(setting.reference, server, addresses, length);
      Describe(run == 0 ? "(warm-up) reference" : "reference", run, r);
      if (run == 0) continue;
      verbolo.push_back(v);
      reference.push_back(r);
    }

    setting.load_after = LoadAverage();
    const std::string table = SummaryTable(setting, verbolo, reference);
    std::cout << table << std::flush;
    if (!options.output.empty()) {
      std::ofstream file(options.output);
      file << table;
      if (!file.flush()) throw std::runtime_error("Cannot write " + options.output);
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "startup_bench: " << e.what() << "\n";
    return 1;
  }
}
