/*
 * Runs one program once on a private X server and measures it from launch to exit. MeasureRun
 * selects the X events and starts a watcher for the load reports before it spawns the program,
 * then waits for the window and for the pages. A longer run goes on to sample CPU and memory at
 * three fixed moments and to time the tab switches. Times come from one steady clock, so moments
 * noted on the two threads can be subtracted. A failure after the launch stops the program and is
 * rethrown with the end of its stderr.
 */
#include "bench/program_run.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "bench/process_tree.h"
#include "bench/user_environment.h"
#include "tests/support/process_tools.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/x11_client.h"
#include "tests/support/xvfb_server.h"

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The error texts in MeasureRun repeat this limit and the next in seconds, so they have to change
// together.
constexpr int kWindowTimeoutMs = 30000;
constexpr int kLoadTimeoutMs = 90000;
constexpr int kExitGraceMs = 10000;
// This and the next two count from the moment the last page loaded, not from each other: the CPU
// windows run from 3 to 13 s and from 13 to 23 s, 10 s each.
constexpr auto kSettle = seconds(3);
constexpr auto kFirstWindowEnd = seconds(13);
constexpr auto kSecondWindowEnd = seconds(23);

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<unsigned long> WindowPid(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  // Success with null data means that the window lacks the property, so both are checked.
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      !data) {
    return std::nullopt;
  }
  std::optional<unsigned long> pid;
  // Xlib delivers format-32 items as C longs, 8 bytes each on 64-bit Linux, so the value is read
  // as unsigned long and not as a 32-bit integer.
  if (count == 1 && format == 32) pid = *reinterpret_cast<unsigned long*>(data);
  XFree(data);
  return pid;
}

struct Mapped {
  Window window = 0;
  Clock::time_point when;
};

// Blocks on the X connection until a top-level window of process pid is mapped (root's
// SubstructureNotify must already be selected); the window and the moment its MapNotify came.
std::optional<Mapped> WaitForMap(Display* display, pid_t pid, int timeout_ms) {
  // Fixed once, so unrelated events cannot prolong the wait.
  const auto deadline = Deadline(timeout_ms);
  for (;;) {
    // Empties Xlib's own queue before polling: poll sees only the socket and would sleep although
    // an event had already been read from it.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // Taken before WindowPid, whose round trip to the server would otherwise be added to the
      // window's time.
      const auto seen = Clock::now();
      // Override-redirect windows are menus, tooltips and the like, not the main window.
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const auto owner = WindowPid(display, event.xmap.window);
      if (owner && *owner == static_cast<unsigned long>(pid))
        return Mapped{event.xmap.window, seen};
    }
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return std::nullopt;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    // The result is not needed: after a timeout, a signal or other traffic the loop looks at the
    // queue and the deadline again.
    poll(&p, 1, left);
  }
}

bool AllLoaded(const LoopbackWebServer& server, const std::vector<std::string>& addresses,
               std::string& broken) {
  // A set, so repeated reports and their order do not matter. The addresses are compared as exact
  // strings, and broken is filled in even when the answer is false.
  std::set<std::string> loaded;
  for (const PageReport& report : server.Reports()) {
    if (report.kind == "broken") broken = report.page;
    if (report.kind == "load") loaded.insert(report.page);
  }
  for (const std::string& address : addresses) {
    if (!loaded.count(address)) return false;
  }
  return true;
}

std::string Tail(const std::string& text, std::size_t length = 2000) {
  return text.size() > length ? "..." + text.substr(text.size() - length) : text;
}

// Ends the program as a session would (SIGTERM to it alone), then anything of its tree that
// outlived it, each by its id.
std::optional<int> Stop(pid_t pid) {
  // Listed before the signal: once the program has exited, its children get another parent and can
  // no longer be found from pid.
  const std::vector<pid_t> tree = ProcessTreeOf(pid);
  kill(pid, SIGTERM);
  // Stays empty if the program outlasts the grace period; it is then stopped by StopProcess, and
  // the caller receives no exit code.
  std::optional<int> code = WaitForExit(pid, kExitGraceMs);
  if (!code) StopProcess(pid, 2000);
  for (pid_t member : tree) {
    if (member != pid && ProcessAlive(member)) kill(member, SIGKILL);
  }
  return code;
}
}  // namespace

RunMeasurement MeasureRun(const Contender& contender, LoopbackWebServer& server,
                          const std::vector<std::string>& addresses, RunLength length) {
  XvfbServer xvfb;
  X11Client x11(xvfb.Display());
  Display* display = x11.Raw();
  XSelectInput(display, x11.Root(), SubstructureNotifyMask);
  // Waits until the server has handled the selection, so that even a very early MapNotify is
  // delivered.
  XSync(display, False);
  TemporaryDirectory home("verbolo-bench");
  server.Clear();

  // Load reports arrive on the server's thread; this watcher notes when the last one came,
  // whatever the X side is doing meanwhile.
  std::string broken;
  // The watcher writes broken; this thread reads it only after loaded.get() or wait() has
  // returned, which orders the accesses without a lock. A broken page voids the result even if all
  // addresses have loaded.
  auto loaded = std::async(std::launch::async, [&]() -> std::optional<Clock::time_point> {
    if (!server.WaitUntil([&] { return !broken.empty() || AllLoaded(server, addresses, broken); },
                          milliseconds(kLoadTimeoutMs)) ||
        !broken.empty()) {
      return std::nullopt;
    }
    return Clock::now();
  });

  std::map<std::string, std::string> environment =
      UserEnvironment(xvfb.Display(), server.ProxyAddress(), home);
  // Applied last, so an entry here replaces one of the same name.
  for (const auto& [name, value] : contender.extra_env) environment[name] = value;
  const std::vector<std::string> command =
      contender.command(home.Path(), server.ProxyAddress(), addresses);
  const std::string stdout_path = home.Path() + "/stdout.txt";
  const std::string stderr_path = home.Path() + "/stderr.txt";
  // Taken before the spawn, so creating the process counts as start-up time.
  const auto exec_time = Clock::now();
  const pid_t pid = SpawnProcess(command, environment, stdout_path, stderr_path);
  RunMeasurement result;
  result.length = length;
  try {
    const auto mapped = WaitForMap(display, pid, kWindowTimeoutMs);
    if (!mapped) throw std::runtime_error("no window was mapped within 30 s");
    result.window_mapped_ms = MillisecondsBetween(exec_time, mapped->when);
    const auto all_loaded = loaded.get();
    // Checked first, because a broken page also leaves all_loaded empty and would otherwise be
    // reported as a timeout.
    if (!broken.empty()) throw std::runtime_error("page " + broken + " loaded incompletely");
    if (!all_loaded) throw std::runtime_error("the eight pages did not all load within 90 s");
    result.all_loaded_ms = MillisecondsBetween(exec_time, *all_loaded);
    if (length == RunLength::kShort) {
      result.exit_code = Stop(pid);
      return result;
    }

    // Sleeping until absolute moments keeps the time spent on sampling from shifting the later
    // readings.
    std::this_thread::sleep_until(*all_loaded + kSettle);
    const long long tree_start = TreeCpuTicks(pid);
    result.at_settle = SampleTree(pid, /*with_details=*/true);
    result.tree_pss_mib = static_cast<double>(TreePssKib(pid)) / 1024.0;
    result.tree_processes = static_cast<int>(ProcessTreeOf(pid).size());
    std::this_thread::sleep_until(*all_loaded + kFirstWindowEnd);
    // Ends the first window and starts the second, so no CPU time falls between them. It is read
    // before the slower SampleTree.
    const long long tree_middle = TreeCpuTicks(pid);
    // ReadCpu throws if the program has gone, which fails the run instead of yielding a wrong
    // difference.
    const long long main_middle = ReadCpu(pid).own_ticks;
    result.at_first_end = SampleTree(pid, /*with_details=*/true);
    std::this_thread::sleep_until(*all_loaded + kSecondWindowEnd);
    const long long tree_end = TreeCpuTicks(pid);
    const long long main_end = ReadCpu(pid).own_ticks;
    result.at_second_end = SampleTree(pid);
    result.tree_cpu_first_ms = TicksToMilliseconds(tree_middle - tree_start);
    result.tree_cpu_second_ms = TicksToMilliseconds(tree_end - tree_middle);
    result.main_cpu_second_ms = TicksToMilliseconds(main_end - main_middle);

    // Comes after the last CPU reading, since switching tabs costs CPU time itself.
    if (contender.tabs) {
      const auto tabs = contender.tabs(ReadFile(stdout_path));
      if (!tabs) throw std::runtime_error("the program did not say where its tabs are");
      result.tab_switches = MeasureTabSwitches(x11, mapped->window, *tabs);
    }
  } catch (const std::exception& e) {
    // After get() the future is no longer valid and must not be waited on, hence the test.
    if (loaded.valid()) loaded.wait();  // bounded by the load timeout
    Stop(pid);
    // The stderr file is read after Stop, so it includes what the program wrote while ending, and
    // before home goes out of scope.
    throw std::runtime_error(contender.label + ": " + e.what() + "\n--- its stderr ---\n" +
                             Tail(ReadFile(stderr_path)));
  }
  result.exit_code = Stop(pid);
  return result;
}
