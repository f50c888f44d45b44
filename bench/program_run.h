// One measured run of one program: started on its own X server with a fresh home, watched
// until its window maps and its eight pages have loaded, sampled (a full run only), its tabs
// clicked through (a full run of a program with tabs), then ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/contenders.h"
#include "bench/process_tree.h"
#include "bench/tab_switches.h"
#include "tests/support/loopback_web_server.h"

// A full run also samples memory and CPU in the 23 s after loading and then measures the tab
// switches; a short run ends once the pages have loaded, so the two times, which vary most, can
// be taken from many more runs.
enum class RunLength { kShort, kFull };

struct RunMeasurement {
  RunLength length = RunLength::kShort;
  double window_mapped_ms = 0;  // exec to the top-level window's MapNotify
  double all_loaded_ms = 0;     // exec to the last of the eight load reports
  // Full runs only:
  double tree_pss_mib = 0;        // whole tree, 3 s after loading
  int tree_processes = 0;         // members when the memory was read
  double tree_cpu_first_ms = 0;   // whole tree, +3..+13 s after loading
  double tree_cpu_second_ms = 0;  // whole tree, +13..+23 s after loading
  double main_cpu_second_ms = 0;  // the program's own process, +13..+23 s
  // Each member at +3 s, and at +13 s and +23 s (for its CPU in the two windows).
  std::vector<ProcessSample> at_settle, at_first_end, at_second_end;
  std::vector<TabSwitch> tab_switches;  // empty for a program whose tabs are not measured
  std::optional<int> exit_code;         // after SIGTERM; empty if it had to be killed
};

// Throws with the reason (and the program's stderr) if the window or the pages do not come.
RunMeasurement MeasureRun(const Contender& contender, LoopbackWebServer& server,
                          const std::vector<std::string>& addresses, RunLength length);
