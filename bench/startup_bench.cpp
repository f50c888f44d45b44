// Start-up benchmark: runs Verbolo, the shell (reference/) and Chromium, where it is installed,
// in turn on the same local pages as a user starts them, and reports start-up times, memory,
// CPU after loading and tab switches side by side. Usage:
//   startup_bench [--repetitions N] [--short-repetitions M] [--output FILE]
//                 [--without-chromium] [--verbolo-env NAME=VALUE]... [--verbolo-binary PATH]
#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_pages.h"
#include "bench/contenders.h"
#include "bench/program_run.h"
#include "bench/summary_table.h"
#include "tests/support/loopback_web_server.h"

namespace {
constexpr char kUsage[] =
    "usage: startup_bench [--repetitions N] [--short-repetitions M] [--output FILE]\n"
    "                     [--without-chromium] [--verbolo-env NAME=VALUE]...\n"
    "                     [--verbolo-binary PATH]";

struct Options {
  int repetitions = 5;         // full runs per program: times, memory, CPU and tab switches
  int short_repetitions = 20;  // further runs per program that measure only the two times
  std::string output;
  bool chromium = true;  // where it is installed
  // For experiments: variables added to Verbolo's environment.
  std::map<std::string, std::string> verbolo_env;
  // For comparisons with another build: the Verbolo that runs.
  std::string verbolo_binary = VERBOLO_BINARY;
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
    } else if (arg == "--without-chromium") {
      options.chromium = false;
    } else if (arg == "--verbolo-binary" && has_value) {
      options.verbolo_binary = argv[++i];
    } else if (arg == "--verbolo-env" && has_value) {
      const std::string assignment = argv[++i];
      const auto eq = assignment.find('=');
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument(kUsage);
      options.verbolo_env[assignment.substr(0, eq)] = assignment.substr(eq + 1);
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

void Describe(const std::string& label, int number, const RunMeasurement& m) {
  const std::string name = (number == 0 ? "(warm-up) " : "") + label;
  if (m.length == RunLength::kShort) {
    std::fprintf(stderr, "%-9s run %d (short): mapped %.0f ms, loaded %.0f ms\n", name.c_str(),
                 number, m.window_mapped_ms, m.all_loaded_ms);
    return;
  }
  std::string switches;
  for (const TabSwitch& s : m.tab_switches) {
    switches += " " + std::to_string(s.page) + (s.first_visit ? "*" : "") + ":" +
                std::to_string(static_cast<int>(s.ms + 0.5));
  }
  std::fprintf(stderr,
               "%-9s run %d: mapped %.0f ms, loaded %.0f ms, PSS %.1f MiB (%d processes), "
               "tree CPU %.0f / %.0f ms, main CPU %.0f ms%s%s\n",
               name.c_str(), number, m.window_mapped_ms, m.all_loaded_ms, m.tree_pss_mib,
               m.tree_processes, m.tree_cpu_first_ms, m.tree_cpu_second_ms, m.main_cpu_second_ms,
               switches.empty() ? "" : "; tab switches (ms, * first visit):", switches.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    // Web processes orphaned by a program become ours, so a leftover cannot go unnoticed.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    BenchSetting setting{options.repetitions, options.short_repetitions, LoadAverage(), "", ""};
    LoopbackWebServer server;
    const std::vector<std::string> addresses = PaneAddresses();
    ServeBenchPages(server, addresses);

    std::vector<ContenderRuns> programs{{VerboloContender(options.verbolo_binary), {}},
                                        {ShellContender(REFERENCE_BINARY), {}}};
    programs[0].contender.extra_env = options.verbolo_env;
    if (!options.chromium) {
      setting.chromium_absent = "left out (--without-chromium)";
    } else if (std::optional<Contender> chromium = ChromiumContender()) {
      programs.push_back({*chromium, {}});
    } else {
      setting.chromium_absent = "not installed (no `chromium` on PATH)";
    }
    // Run 0 of each is the warm-up (page cache, font cache): measured, shown, not counted. The
    // full runs come first, then the short ones; the programs take turns throughout.
    const int runs = options.repetitions + options.short_repetitions;
    for (int run = 0; run <= runs; ++run) {
      const RunLength length =
          run >= 1 && run <= options.repetitions ? RunLength::kFull : RunLength::kShort;
      for (ContenderRuns& program : programs) {
        const RunMeasurement m = MeasureRun(program.contender, server, addresses, length);
        Describe(program.contender.label, run, m);
        if (run > 0) program.runs.push_back(m);
      }
    }

    setting.load_after = LoadAverage();
    const std::string table = SummaryTable(setting, programs);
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
