#include "bench/tab_switches.h"

#include <X11/Xutil.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/bench_pages.h"
#include "tests/support/process_tools.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

using verbolo::kActivePage;
using verbolo::kPageTable;
using verbolo::kPaneTable;
using verbolo::PageRow;
using verbolo::PaneRow;

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kArrivalTimeoutMs = 10000;
constexpr int kRounds = 3;
// After the pointer reaches a tab, before the click: the tab's hover drawing is over by then.
constexpr auto kHoverSettle = std::chrono::milliseconds(150);
// After a page has come, before the next click: what the switch set going has finished.
constexpr auto kAfterArrival = std::chrono::milliseconds(400);
constexpr auto kPollInterval = std::chrono::microseconds(500);

// The bench page shown on page 1..9 of the row, as numbered by ServeBenchPages; 0 for the
// about page.
int BenchPageOn(int page) {
  const PageRow& row = kPageTable.at(page - 1);
  for (const PaneRow& pane : kPaneTable) {
    if (pane.pane == row.pane) return pane.order;
  }
  return 0;
}

bool Near(const Pixel& a, const Pixel& b) {
  auto near = [](int x, int y) { return x - y < 8 && y - x < 8; };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// Whether what the probe shows is the page: its colour, or for the about page, none of the
// bench pages' colours.
bool Shows(int page, const Pixel& seen) {
  const int bench_page = BenchPageOn(page);
  if (bench_page != 0) return Near(seen, ArrivalColour(bench_page));
  for (int other = 1; other <= kBenchPageCount; ++other) {
    if (Near(seen, ArrivalColour(other))) return false;
  }
  return true;
}

struct ScreenPoint {
  int x = 0, y = 0;
};

// The middle of the front page's colour block on the screen, once it shows.
ScreenPoint FindProbe(X11Client& x11, const ScreenRect& window, int front_page) {
  const Pixel colour = ArrivalColour(BenchPageOn(front_page));
  std::optional<ScreenPoint> found;
  PollUntil(
      [&] {
        XImage* image = XGetImage(x11.Raw(), x11.Root(), window.x, window.y, window.width,
                                  window.height, AllPlanes, ZPixmap);
        if (!image) throw std::runtime_error("Cannot read the screen");
        int left = window.width, right = -1, top = window.height, bottom = -1;
        for (int y = 0; y < window.height; ++y) {
          for (int x = 0; x < window.width; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            const Pixel p{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                          static_cast<int>(v & 0xFF)};
            if (!Near(p, colour)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
        }
        XDestroyImage(image);
        // The whole block, not a stray pixel of a picture.
        if (right - left >= kArrivalBlockSize / 2 && bottom - top >= kArrivalBlockSize / 2) {
          found = ScreenPoint{window.x + (left + right) / 2, window.y + (top + bottom) / 2};
        }
        return found.has_value();
      },
      kArrivalTimeoutMs, 100);
  if (!found) throw std::runtime_error("the front page's colour block never showed");
  return *found;
}

// page 1..9: clicks its tab and waits until the probe shows it; the time from the click.
double Switch(X11Client& x11, const ScreenRect& window, const WindowPoint& tab,
              const ScreenPoint& probe, int page) {
  x11.MovePointer(window.x + tab.x, window.y + tab.y);
  std::this_thread::sleep_for(kHoverSettle);
  const auto clicked = Clock::now();
  x11.Button(1, true);
  x11.Button(1, false);
  const auto deadline = clicked + std::chrono::milliseconds(kArrivalTimeoutMs);
  while (!Shows(page, x11.PixelAt(probe.x, probe.y))) {
    if (Clock::now() > deadline) {
      throw std::runtime_error("page " + std::to_string(page) + " did not come within 10 s of " +
                               "a click on its tab");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
  std::this_thread::sleep_for(kAfterArrival);
  return ms;
}
}  // namespace

std::vector<TabSwitch> MeasureTabSwitches(X11Client& x11, Window window,
                                          const std::vector<WindowPoint>& tabs) {
  if (tabs.size() != kPageTable.size()) {
    throw std::runtime_error("expected " + std::to_string(kPageTable.size()) + " tabs, got " +
                             std::to_string(tabs.size()));
  }
  const ScreenRect rect = x11.Geometry(window);
  int front = 0;
  for (const PageRow& row : kPageTable) {
    if (row.page == kActivePage) front = row.position;
  }
  const ScreenPoint probe = FindProbe(x11, rect, front);

  std::vector<bool> visited(kPageTable.size() + 1, false);
  visited[front] = true;
  std::vector<TabSwitch> switches;
  for (int page = 1; page <= static_cast<int>(kPageTable.size()); ++page) {
    if (visited[page]) continue;
    switches.push_back({page, true, Switch(x11, rect, tabs[page - 1], probe, page)});
    visited[page] = true;
  }
  for (int round = 1; round < kRounds; ++round) {
    for (int page = 1; page <= static_cast<int>(kPageTable.size()); ++page) {
      switches.push_back({page, false, Switch(x11, rect, tabs[page - 1], probe, page)});
    }
  }
  return switches;
}
