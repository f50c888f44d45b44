// Tab switches as a user makes them: a click on a tab, timed until the new page's pixels are on
// the screen. Every bench page shows a block of its own colour at the same place in its pane
// (bench_pages.h), so a single point on the screen tells which page is up.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "bench/contenders.h"
#include "tests/support/x11_client.h"

struct TabSwitch {
  int page = 0;              // 1..9 in the tab row, the one clicked
  bool first_visit = false;  // the page had not been in front before
  double ms = 0;             // from the click to the page's pixels on the screen
};

// From the window's first page (page 2), a first visit to each other page in the row's order,
// then two more rounds over all nine pages. tabs: the nine tab centres in window coordinates.
// Throws if a page does not come within 10 s.
std::vector<TabSwitch> MeasureTabSwitches(X11Client& x11, Window window,
                                          const std::vector<WindowPoint>& tabs);
