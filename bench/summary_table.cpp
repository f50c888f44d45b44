/*
 * Turns the collected run measurements into one plain-text report. SummaryTable drives everything:
 * it reduces each metric to median, minimum and maximum per program and prints them with Verbolo's
 * ratios to the others. The listing functions follow, breaking memory and CPU down by process,
 * thread and mapping, each first summing or averaging within a run and then taking medians over
 * the full runs. Tab switches are compared page by page, and the medians and worst cases gathered
 * on the way decide the PASS and FAIL lines. A FAIL is only text: main still returns 0.
 */
#include "bench/summary_table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "ui/main_window/page_table.h"

using verbolo::kActivePage;
using verbolo::kPageTable;
using verbolo::PageRow;

namespace {
// Targets, as fractions of another program's median.
constexpr double kStartUpLimit = 0.95;        // both times, x the shell
// The verdict lines at the end of the report spell the limits out as text, so a changed limit has
// to be changed there too.
constexpr double kMemoryLimit = 0.55;         // tree PSS, x the shell
constexpr double kMainCpuLimitPercent = 0.5;  // of one CPU
constexpr double kTabSwitchLimitMs = 100;     // any switch to a loaded page
// Divides CPU time into a share of one CPU: 50 ms used within this window is 0.5 %.
constexpr double kWindowMs = 10000;           // length of each CPU window

struct Spread {
  double median = 0, min = 0, max = 0;
};

// Takes its values by copy because it sorts them. An even count has no middle value, so the two in
// the middle are averaged: 40, 10, 30, 20 gives (20 + 30) / 2 = 25. An empty list throws, so
// callers with optional data must check first.
Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) throw std::invalid_argument("no values to summarise");
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

// One row of the main table: how to read the figure from a run, and how to print it. The process
// count is an int and becomes a double here, so all rows share the same code.
struct Metric {
  const char* name;
  std::function<double(const RunMeasurement&)> value;
  int decimals;
  bool full_runs_only;  // sampled after loading, which a short run does not wait for
};

// Short runs leave the sampled fields at 0, so they must be skipped for those metrics. With 5 full
// and 20 short runs, the median over all 25 would otherwise be 0. A program without a full run
// ends in the exception for an empty list.
Spread SpreadOf(const std::vector<RunMeasurement>& runs, const Metric& metric) {
  std::vector<double> values;
  for (const RunMeasurement& run : runs) {
    if (metric.full_runs_only && run.length != RunLength::kFull) continue;
    values.push_back(metric.value(run));
  }
  return SpreadOf(values);
}

// All arguments arrive as doubles, so a format may use only floating-point conversions; counts are
// printed with %.0f. Arguments the format does not use are ignored, and text beyond 95 characters
// is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Builds the format before using it: one decimal gives "%.1f (%.1f-%.1f)", which prints for
// example "212.4 (208.0-219.3)".
std::string Cell(const Spread& s, int decimals) {
  const std::string f = "%." + std::to_string(decimals) + "f";
  return Format((f + " (" + f + "-" + f + ")").c_str(), s.median, s.min, s.max);
}

// A base of 0 happens, for instance when an idle program used no CPU ticks. Two zeros count as
// equal (1.0); anything else against 0 becomes 1e9, large enough to fail every ratio limit.
double RatioOf(double value, double base) {
  if (base == 0) return value == 0 ? 1.0 : 1e9;
  return value / base;
}

std::string Ratio(double value, double base) {
  const double ratio = RatioOf(value, base);
  return ratio >= 1e9 ? "inf" : Format("%.2f", ratio);
}

// Text that fills or exceeds the width still gets one space, so neighbouring cells never run
// together; the rest of that row then shifts to the right.
std::string Pad(const std::string& text, std::size_t width) {
  // Widths count bytes; every cell is ASCII.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

// The order of the rows is fixed by MetricIndex below, which is used to look up both this list and
// the medians in SummaryTable. The list is built on the first call and then shared.
const std::vector<Metric>& Metrics() {
  static const std::vector<Metric> metrics{
      {"exec -> window mapped (ms)", [](auto& r) { return r.window_mapped_ms; }, 0, false},
      {"exec -> 8 pages loaded (ms)", [](auto& r) { return r.all_loaded_ms; }, 0, false},
      {"tree PSS at load+3 s (MiB)", [](auto& r) { return r.tree_pss_mib; }, 1, true},
      {"processes in tree", [](auto& r) { return r.tree_processes; }, 0, true},
      {"tree CPU +3..+13 s (ms)", [](auto& r) { return r.tree_cpu_first_ms; }, 0, true},
      {"tree CPU +13..+23 s (ms)", [](auto& r) { return r.tree_cpu_second_ms; }, 0, true},
      {"main process CPU +13..+23 s (ms)", [](auto& r) { return r.main_cpu_second_ms; }, 0, true},
  };
  return metrics;
}
// Must name the rows of Metrics() in the same order. A row inserted in only one of the two places
// would make the targets judge the wrong metric.
enum MetricIndex { kMapped, kLoaded, kPss, kProcesses, kCpuFirst, kCpuSecond, kMainCpu };

// Per kind of process (its name), one run: the members' PSS and CPU in each window.
struct KindFigures {
  int count = 0;
  double pss_mib = 0, anon_mib = 0, cpu_first_ms = 0, cpu_second_ms = 0;
};

// The tick counters keep growing over a process's life, so a window's CPU time is the difference
// between two samples: 40 ticks at settling and 55 at the first end count as 15. Count and memory
// come from the settling sample alone, so a kind that appears later has CPU time but a count of 0.
// A process gone before a window ends adds nothing to that window.
std::map<std::string, KindFigures> ByKind(const RunMeasurement& run) {
  // Keyed by process id, because several members can share one name.
  std::map<pid_t, long long> settle, first_end;
  for (const ProcessSample& s : run.at_settle) settle[s.pid] = s.cpu_ticks;
  for (const ProcessSample& s : run.at_first_end) first_end[s.pid] = s.cpu_ticks;
  std::map<std::string, KindFigures> kinds;
  for (const ProcessSample& s : run.at_settle) {
    KindFigures& k = kinds[s.name];
    ++k.count;
    k.pss_mib += static_cast<double>(s.pss_kib) / 1024.0;
    k.anon_mib += static_cast<double>(s.anon_kib) / 1024.0;
  }
  // A process counts in a window from when it was first seen (members started later included).
  for (const ProcessSample& s : run.at_first_end) {
    const long long from = settle.count(s.pid) ? settle[s.pid] : 0;
    kinds[s.name].cpu_first_ms += TicksToMilliseconds(s.cpu_ticks - from);
  }
  for (const ProcessSample& s : run.at_second_end) {
    const long long from = first_end.count(s.pid) ? first_end[s.pid] : 0;
    kinds[s.name].cpu_second_ms += TicksToMilliseconds(s.cpu_ticks - from);
  }
  return kinds;
}

// Members of one kind are summed within a run by ByKind; the medians are then taken over those
// sums, separately for each column.
void ProcessListing(std::ostringstream& out, const ContenderRuns& program) {
  std::map<std::string, std::vector<KindFigures>> per_kind;
  int full_runs = 0;
  for (const RunMeasurement& run : program.runs) {
    if (run.length != RunLength::kFull) continue;
    ++full_runs;
    for (const auto& [name, figures] : ByKind(run)) per_kind[name].push_back(figures);
  }
  out << "  " << program.contender.label << ":\n";
  for (const auto& [name, runs] : per_kind) {
    auto median = [&](auto field) {
      std::vector<double> values;
      for (const KindFigures& k : runs) values.push_back(field(k));
      // A kind missing from some runs counts as zero there.
      values.resize(static_cast<std::size_t>(full_runs), 0.0);
      // A kind seen in 2 of 5 full runs, with 3 and 4 members, gives 3, 4, 0, 0, 0 and is
      // therefore listed as x0.
      return SpreadOf(values).median;
    };
    out << "    " << Pad(name, 18)
        << Pad(Format("x%.0f", median([](auto& k) { return k.count; })), 5)
        << Pad(Format("PSS %.1f MiB", median([](auto& k) { return k.pss_mib; })), 17)
        << Pad(Format("(anon %.1f)", median([](auto& k) { return k.anon_mib; })), 14)
        << Format("CPU %.0f / %.0f ms\n", median([](auto& k) { return k.cpu_first_ms; }),
                  median([](auto& k) { return k.cpu_second_ms; }));
  }
}

// Where the memory of one kind of process goes, by mapping: per process of that kind (the
// average over its members in a run), medians over the full runs, the largest first.
void MappingListing(std::ostringstream& out, const ContenderRuns& program, bool main_process) {
  constexpr std::size_t kShown = 12;
  std::map<std::string, std::vector<MappingFigures>> per_mapping;
  // Name of the processes to pick out. Linux keeps only 15 characters of a process name, so the
  // web processes are matched by the shortened form.
  std::string kind;
  int full_runs = 0;
  for (const RunMeasurement& run : program.runs) {
    if (run.length != RunLength::kFull || run.at_settle.empty()) continue;
    // The tree's first member is the program's own process.
    kind = main_process ? run.at_settle.front().name : "WebKitWebProces";
    std::map<std::string, MappingFigures> sum;
    int members = 0;
    for (const ProcessSample& s : run.at_settle) {
      // The match is by name alone, so a helper with the same name as the program's own process
      // would be averaged in with it.
      if (s.name != kind) continue;
      ++members;
      for (const auto& [name, figures] : s.mappings) {
        sum[name].pss_kib += figures.pss_kib;
        sum[name].anon_kib += figures.anon_kib;
      }
    }
    // Avoids dividing by zero and keeps the run out of full_runs, so a run without such a process
    // does not pull the medians towards zero.
    if (members == 0) continue;
    for (auto& [name, figures] : sum) {
      // Two web processes with 300 and 500 KiB in one mapping give 400 KiB for this run.
      per_mapping[name].push_back({figures.pss_kib / members, figures.anon_kib / members});
    }
    ++full_runs;
  }
  if (full_runs == 0) return;
  struct Row {
    std::string name;
    double pss_mib, anon_mib;
  };
  std::vector<Row> rows;
  double total = 0;
  for (auto& [name, runs] : per_mapping) {
    std::vector<double> pss, anon;
    for (const MappingFigures& f : runs) {
      pss.push_back(static_cast<double>(f.pss_kib) / 1024.0);
      anon.push_back(static_cast<double>(f.anon_kib) / 1024.0);
    }
    // A mapping missing from some runs counts as zero there.
    pss.resize(static_cast<std::size_t>(full_runs), 0.0);
    anon.resize(static_cast<std::size_t>(full_runs), 0.0);
    rows.push_back({name, SpreadOf(pss).median, SpreadOf(anon).median});
    // The total adds up the medians, and is not the median of the runs' totals. With one mapping
    // at 1, 5, 6 and another at 6, 1, 5 it is 5 + 5 = 10, while the runs' totals are 7, 6 and 11
    // with a median of 7.
    total += rows.back().pss_mib;
  }
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.pss_mib > b.pss_mib; });
  out << "  " << program.contender.label << ", "
      << (main_process ? "its own process" : "per web process") << " (" << kind << "), "
      << Format("%.1f MiB in all:\n", total);
  double rest = 0, rest_anon = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows after the twelfth are gathered into one line, so the printed PSS values still add up to
    // the total, apart from rounding.
    if (i >= kShown) {
      rest += rows[i].pss_mib;
      rest_anon += rows[i].anon_mib;
      continue;
    }
    out << "    " << Pad(rows[i].name, 40) << Pad(Format("PSS %5.1f MiB", rows[i].pss_mib), 17)
        << Format("(anon %.1f)\n", rows[i].anon_mib);
  }
  if (rows.size() > kShown) {
    out << "    " << Pad(Format("%.0f other mappings", rows.size() - kShown), 40)
        << Pad(Format("PSS %5.1f MiB", rest), 17) << Format("(anon %.1f)\n", rest_anon);
  }
}

// Where the tree's CPU time in +3..+13 s goes, by kind of process and thread name (medians over
// the full runs, the largest first). A thread that ended within the window is not listed.
void ThreadListing(std::ostringstream& out, const ContenderRuns& program) {
  // Unlike the mapping listing, rows beyond this number are dropped without a line for the
  // remainder.
  constexpr std::size_t kShown = 10;
  std::map<std::string, std::vector<double>> per_thread;
  int full_runs = 0;
  for (const RunMeasurement& run : program.runs) {
    if (run.length != RunLength::kFull) continue;
    ++full_runs;
    // Points into the run's own samples, which outlive this map.
    std::map<pid_t, const ProcessSample*> settle;
    for (const ProcessSample& s : run.at_settle) settle[s.pid] = &s;
    std::map<std::string, double> ms;
    for (const ProcessSample& s : run.at_first_end) {
      for (const auto& [thread, ticks] : s.thread_ticks) {
        // A process or thread that was not there at settling starts from 0, so all its ticks so
        // far fall into the window.
        long long from = 0;
        if (const auto before = settle.find(s.pid); before != settle.end()) {
          const auto t = before->second->thread_ticks.find(thread);
          if (t != before->second->thread_ticks.end()) from = t->second;
        }
        // Threads of the same name in several processes of one kind are added together.
        ms[s.name + ": " + thread] += TicksToMilliseconds(ticks - from);
      }
    }
    for (const auto& [name, value] : ms) per_thread[name].push_back(value);
  }
  std::vector<std::pair<double, std::string>> rows;
  for (auto& [name, values] : per_thread) {
    // Runs in which the thread did not appear count as zero. A thread busy in only 2 of 5 runs has
    // a median of 0 and is left out below.
    values.resize(static_cast<std::size_t>(full_runs), 0.0);
    const double median = SpreadOf(values).median;
    if (median > 0) rows.push_back({median, name});
  }
  // Sorting through reverse iterators puts the largest median first; equal medians are ordered by
  // name, also reversed.
  std::sort(rows.rbegin(), rows.rend());
  out << "  " << program.contender.label << ":";
  if (rows.empty()) out << " none";
  for (std::size_t i = 0; i < rows.size() && i < kShown; ++i) {
    out << (i % 3 == 0 ? "\n    " : "; ") << rows[i].second << Format(" %.0f ms", rows[i].first);
  }
  out << "\n";
}

// The switches to page (1..9), first visits or later ones, over every full run.
std::vector<double> SwitchTimes(const ContenderRuns& program, int page, bool first_visit) {
  // May stay empty, so the caller has to test the result before passing it to SpreadOf.
  std::vector<double> times;
  for (const RunMeasurement& run : program.runs) {
    for (const TabSwitch& s : run.tab_switches) {
      if (s.page == page && s.first_visit == first_visit) times.push_back(s.ms);
    }
  }
  return times;
}
}  // namespace

// The order of programs is a precondition: Verbolo first, the shell second, Chromium third if it
// ran. Each needs at least one full run, or the summary of the sampled metrics throws.
std::string SummaryTable(const BenchSetting& setting, const std::vector<ContenderRuns>& programs) {
  if (programs.size() < 2) throw std::invalid_argument("the report needs Verbolo and the shell");
  const ContenderRuns& verbolo = programs[0];
  const ContenderRuns& shell = programs[1];
  const ContenderRuns* chromium = programs.size() > 2 ? &programs[2] : nullptr;

  std::ostringstream out;
  out << "Start-up benchmark: per program " << setting.repetitions << " full runs and "
      << setting.short_repetitions
      << " short runs (times only), interleaved, after one warm-up each;\n"
      << "  a fresh Xvfb and home per run, a user's environment. Times: all "
      << setting.repetitions + setting.short_repetitions
      << " runs; memory, CPU and tab switches: the full runs.\n";
  for (const ContenderRuns& p : programs) {
    out << "  " << Pad(p.contender.label + ":", 10) << p.contender.binary << "\n";
  }
  if (!chromium) out << "  Chromium: " << setting.chromium_absent << ", not compared\n";
  out << "  load average before / after: " << setting.load_before << " / " << setting.load_after
      << "\n"
      << "  values: median (min-max); ratios: Verbolo's median / the other's median\n\n";

  out << Pad("metric", 34);
  for (const ContenderRuns& p : programs) out << Pad(p.contender.label, 24);
  out << "/shell" << (chromium ? "  /Chromium" : "") << "\n";
  // Indexed by program and then by MetricIndex; filled row by row below and read again for the
  // targets.
  std::vector<std::vector<double>> medians(programs.size());
  for (const Metric& m : Metrics()) {
    out << Pad(m.name, 34);
    for (std::size_t i = 0; i < programs.size(); ++i) {
      const Spread s = SpreadOf(programs[i].runs, m);
      medians[i].push_back(s.median);
      out << Pad(Cell(s, m.decimals), 24);
    }
    // The last entry of each list is the metric of this row, since the loop above has just added
    // one for every program.
    out << Pad(Ratio(medians[0].back(), medians[1].back()), 8);
    if (chromium) out << Ratio(medians[0].back(), medians[2].back());
    out << "\n";
  }

  out << "\nWhere the memory (at +3 s) and the CPU time (+3..+13 / +13..+23 s) go, per kind of "
         "process (medians):\n";
  for (const ContenderRuns& p : programs) ProcessListing(out, p);

  out << "\nWhere the CPU time of +3..+13 s goes, by process and thread (medians):\n";
  for (const ContenderRuns& p : programs) ThreadListing(out, p);

  out << "\nWhere a web process's memory and the program's own go, by mapping (medians; anon: "
         "pages of the process's own, a library's relocated data among them):\n";
  for (const ContenderRuns* p : {&verbolo, &shell}) {
    MappingListing(out, *p, /*main_process=*/false);
    MappingListing(out, *p, /*main_process=*/true);
  }

  // Tab switches: the shell's for the same switch is the yardstick.
  out << "\nTab switches, click to the page on the screen (ms), median (min-max) per page:\n"
      << Pad("page", 6) << Pad("Verbolo first", 22) << Pad("shell first", 22) << Pad("ratio", 7)
      << Pad("Verbolo later", 22) << Pad("shell later", 22) << "ratio\n";
  double worst_ratio = 0, worst_ms = 0;
  std::string worst_ratio_at, worst_ms_at;
  // Without this flag, a report with no switch times would leave both worst values at 0 and pass
  // both tab targets.
  bool switches_measured = true;
  for (const PageRow& row : kPageTable) {
    out << Pad(std::to_string(row.position), 6);
    for (bool first : {true, false}) {
      const std::vector<double> v = SwitchTimes(verbolo, row.position, first);
      const std::vector<double> s = SwitchTimes(shell, row.position, first);
      if (v.empty() || s.empty()) {
        // The three cells are as wide as those of a measured pair, so the later-visit columns stay
        // under their headings.
        out << Pad("-", 22) << Pad("-", 22) << Pad("", 7);
        // Page 2 is in front from the start: it has no first visit.
        if (!(first && row.page == kActivePage)) switches_measured = false;
        continue;
      }
      const Spread vs = SpreadOf(v), ss = SpreadOf(s);
      out << Pad(Cell(vs, 0), 22) << Pad(Cell(ss, 0), 22) << Pad(Ratio(vs.median, ss.median), 7);
      const std::string where =
          "page " + std::to_string(row.position) + (first ? " first visit" : " later visits");
      if (RatioOf(vs.median, ss.median) > worst_ratio) {
        worst_ratio = RatioOf(vs.median, ss.median);
        worst_ratio_at = where;
      }
      // Uses the slowest single switch: times of 20, 25 and 130 ms have a harmless median of 25
      // but still miss the 100 ms target.
      if (vs.max > worst_ms) {
        worst_ms = vs.max;
        worst_ms_at = where;
      }
    }
    out << "\n";
  }

  // Targets: the times and the memory by their medians; the idle CPU by the worst run, since a
  // loop that spins even once in a while must not hide behind a median; the tab switches by
  // each switch's median against the shell's, and by the slowest switch of any run.
  const auto& v = medians[0];
  const auto& s = medians[1];
  // A worst run of 40 ms gives 0.4 % and passes; 50 ms gives exactly 0.5 % and fails, because the
  // limit itself is excluded.
  const double worst_percent = 100.0 * SpreadOf(verbolo.runs, Metrics()[kMainCpu]).max / kWindowMs;
  // The verdicts compare unrounded ratios while the text shows two decimals, so a ratio of 0.954
  // fails although it is printed as 0.95.
  out << "\n"
      << Verdict(RatioOf(v[kMapped], s[kMapped]) <= kStartUpLimit)
      << "  window mapped <= 0.95 x shell (" << Ratio(v[kMapped], s[kMapped]) << ")\n"
      << Verdict(RatioOf(v[kLoaded], s[kLoaded]) <= kStartUpLimit)
      << "  8 pages loaded <= 0.95 x shell (" << Ratio(v[kLoaded], s[kLoaded]) << ")\n"
      << Verdict(RatioOf(v[kPss], s[kPss]) <= kMemoryLimit) << "  tree PSS <= 0.55 x shell ("
      << Ratio(v[kPss], s[kPss]) << ")\n";
  if (chromium) {
    const auto& c = medians[2];
    out << Verdict(v[kCpuFirst] <= c[kCpuFirst]) << "  tree CPU +3..+13 s <= Chromium's ("
        << Format("%.0f against %.0f ms", v[kCpuFirst], c[kCpuFirst]) << ")\n";
  } else {
    // Without Chromium this target is neither passed nor failed.
    out << "n/a   tree CPU +3..+13 s <= Chromium's (Chromium " << setting.chromium_absent << ")\n";
  }
  out << Verdict(v[kCpuSecond] <= s[kCpuSecond]) << "  tree CPU +13..+23 s <= shell's ("
      << Format("%.0f against %.0f ms", v[kCpuSecond], s[kCpuSecond]) << ")\n"
      << Verdict(worst_percent < kMainCpuLimitPercent)
      << "  Verbolo's own process < 0.5 % CPU in +13..+23 s (worst run "
      << Format("%.2f", worst_percent) << " %)\n"
      << Verdict(switches_measured && worst_ratio <= 1.0)
      << "  every tab switch <= the shell's same switch (worst " << Format("%.2f", worst_ratio)
      << " x, " << worst_ratio_at << ")\n"
      << Verdict(switches_measured && worst_ms <= kTabSwitchLimitMs)
      << "  no tab switch above 100 ms (slowest " << Format("%.0f", worst_ms) << " ms, "
      << worst_ms_at << ")\n";
  for (const ContenderRuns& p : programs) {
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
      // An empty exit code also compares as different from 0, so killed runs are noted too.
      if (p.runs[i].exit_code != 0) {
        // The warm-up, run 0, is not in the list, so index 0 is run 1 and the number matches the
        // progress lines on stderr.
        out << "note: " << p.contender.label << " run " << i + 1
            << " did not exit with 0 after SIGTERM ("
            << (p.runs[i].exit_code ? std::to_string(*p.runs[i].exit_code) : "killed") << ")\n";
      }
    }
  }
  return out.str();
}
