#include "bench/summary_table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {
constexpr double kTimeAndMemoryLimit = 1.05;  // x the reference
constexpr double kMainCpuLimitPercent = 0.5;  // of one CPU
constexpr double kWindowMs = 10000;           // length of each CPU window

struct Spread {
  double median = 0, min = 0, max = 0;
};

struct Metric {
  const char* name;
  std::function<double(const RunMeasurement&)> value;
  int decimals;
  bool full_runs_only;  // sampled after loading, which a short run does not wait for
};

Spread SpreadOf(const std::vector<RunMeasurement>& runs, const Metric& metric) {
  std::vector<double> values;
  for (const RunMeasurement& run : runs) {
    if (metric.full_runs_only && run.length != RunLength::kFull) continue;
    values.push_back(metric.value(run));
  }
  if (values.empty()) throw std::invalid_argument(std::string("no runs measured ") + metric.name);
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string Cell(const Spread& s, int decimals) {
  const std::string f = "%." + std::to_string(decimals) + "f";
  return Format((f + " (" + f + "-" + f + ")").c_str(), s.median, s.min, s.max);
}

std::string Ratio(double verbolo, double reference) {
  if (reference == 0) return verbolo == 0 ? "1.00" : "inf";
  return Format("%.2f", verbolo / reference);
}

std::string Pad(const std::string& text, std::size_t width) {
  // Widths count bytes; every cell is ASCII.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Verdict(bool pass) { return pass ? "PASS" : "FAIL"; }
}  // namespace

std::string SummaryTable(const BenchSetting& setting, const std::vector<RunMeasurement>& verbolo,
                         const std::vector<RunMeasurement>& reference) {
  const std::vector<Metric> metrics{
      {"exec -> window mapped (ms)", [](auto& r) { return r.window_mapped_ms; }, 0, false},
      {"exec -> 8 pages loaded (ms)", [](auto& r) { return r.all_loaded_ms; }, 0, false},
      {"tree PSS at load+3 s (MiB)", [](auto& r) { return r.tree_pss_mib; }, 1, true},
      {"processes in tree", [](auto& r) { return r.tree_processes; }, 0, true},
      {"tree CPU +3..+13 s (ms)", [](auto& r) { return r.tree_cpu_first_ms; }, 0, true},
      {"tree CPU +13..+23 s (ms)", [](auto& r) { return r.tree_cpu_second_ms; }, 0, true},
      {"main process CPU +13..+23 s (ms)", [](auto& r) { return r.main_cpu_second_ms; }, 0, true},
  };

  std::ostringstream out;
  out << "Start-up benchmark: per program " << setting.repetitions << " full runs and "
      << setting.short_repetitions
      << " short runs (times only), interleaved, after one warm-up each;\n"
      << "  a fresh Xvfb and home per run. Times: all "
      << setting.repetitions + setting.short_repetitions
      << " runs; memory and CPU: the full runs.\n"
      << "  verbolo:   " << setting.verbolo << "\n"
      << "  reference: " << setting.reference << "\n"
      << "  load average before / after: " << setting.load_before << " / " << setting.load_after
      << "\n"
      << "  values: median (min-max); ratio = Verbolo median / reference median\n\n";
  out << Pad("metric", 34) << Pad("Verbolo", 26) << Pad("reference", 26) << "ratio\n";
  std::vector<double> ratios;
  for (const Metric& m : metrics) {
    const Spread v = SpreadOf(verbolo, m);
    const Spread r = SpreadOf(reference, m);
    out << Pad(m.name, 34) << Pad(Cell(v, m.decimals), 26) << Pad(Cell(r, m.decimals), 26)
        << Ratio(v.median, r.median) << "\n";
    ratios.push_back(r.median == 0 ? 0 : v.median / r.median);
  }

  // Targets: the two times and the memory by their medians; the idle CPU by the worst run,
  // since a loop that spins even once in a while must not hide behind a median.
  const auto ratio_ok = [&](std::size_t i) { return ratios[i] <= kTimeAndMemoryLimit; };
  const Spread main_cpu = SpreadOf(verbolo, metrics[6]);
  const double worst_percent = 100.0 * main_cpu.max / kWindowMs;
  out << "\n"
      << Verdict(ratio_ok(0)) << "  window mapped <= 1.05 x reference (" << Ratio(ratios[0], 1)
      << ")\n"
      << Verdict(ratio_ok(1)) << "  pages loaded <= 1.05 x reference (" << Ratio(ratios[1], 1)
      << ")\n"
      << Verdict(ratio_ok(2)) << "  tree PSS <= 1.05 x reference (" << Ratio(ratios[2], 1) << ")\n"
      << Verdict(worst_percent < kMainCpuLimitPercent)
      << "  Verbolo's own process < 0.5 % CPU in +13..+23 s (worst run "
      << Format("%.2f", worst_percent) << " %)\n";
  for (std::size_t i = 0; i < verbolo.size(); ++i) {
    if (verbolo[i].exit_code != 0) {
      out << "note: Verbolo run " << i + 1 << " did not exit with 0 after SIGTERM ("
          << (verbolo[i].exit_code ? std::to_string(*verbolo[i].exit_code) : "killed") << ")\n";
    }
  }
  return out.str();
}
