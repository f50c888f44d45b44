// One measured run of one program: started on its own X server with a fresh home, watched
// until its window maps and its eight pages have loaded, sampled, then ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_web_server.h"

struct RunMeasurement {
  double window_mapped_ms = 0;    // exec to the top-level window's MapNotify
  double all_loaded_ms = 0;       // exec to the last of the eight load reports
  double tree_pss_mib = 0;        // whole tree, 3 s after loading
  int tree_processes = 0;         // members when the memory was read
  double tree_cpu_first_ms = 0;   // whole tree, +3..+13 s after loading
  double tree_cpu_second_ms = 0;  // whole tree, +13..+23 s after loading
  double main_cpu_second_ms = 0;  // the program's own process, +13..+23 s
  std::optional<int> exit_code;   // after SIGTERM; empty if it had to be killed
};

// Throws with the reason (and the program's stderr) if the window or the pages do not come.
RunMeasurement MeasureRun(const std::string& binary, LoopbackWebServer& server,
                          const std::vector<std::string>& addresses);
