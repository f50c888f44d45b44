// openbox for the tests that need a window manager, and wmctrl to talk to it.
#include "tests/support/window_manager.h"

#include "tests/support/process_tools.h"
#include "tests/support/test_environment.h"

namespace {
// Whether the window manager takes a new window and shows it. Openbox names itself on the root
// window before it has finished starting, and a window mapped in that while may be left
// unmapped for good; a window shown once it answers is handled as usual.
bool ManagesANewWindow(X11Client& x11) {
  ::Display* display = x11.Raw();
  XSetWindowAttributes attributes{};
  const Window probe = XCreateWindow(display, x11.Root(), 0, 0, 10, 10, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, 0, &attributes);
  XMapWindow(display, probe);
  x11.Sync();
  const bool shown = PollUntil(
      [&] { return x11.Viewable(probe) && !x11.CardinalProperty(probe, "WM_STATE").empty(); },
      1000);
  XDestroyWindow(display, probe);
  x11.Sync();
  return shown;
}
}  // namespace

WindowManager::WindowManager(X11Client& x11) {
  pid_ = SpawnProcess({"openbox", "--sm-disable"},
                      {{"DISPLAY", TestEnvironment::Get().Display()}, {"HOME", home_.Path()}},
                      home_.Path() + "/out.txt", home_.Path() + "/err.txt");
  if (!PollUntil(
          [&] { return !x11.CardinalProperty(x11.Root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
          10000)) {
    StopProcess(pid_, 3000);
    throw std::runtime_error("openbox did not start");
  }
  if (!PollUntil([&] { return ManagesANewWindow(x11); }, 10000, 0)) {
    StopProcess(pid_, 3000);
    throw std::runtime_error("openbox started but does not show new windows");
  }
}

WindowManager::~WindowManager() {
  StopProcess(pid_, 3000);
  // The next window manager must not find this one's check window and think it runs.
  X11Client x11(TestEnvironment::Get().Display());
  XDeleteProperty(x11.Raw(), x11.Root(), XInternAtom(x11.Raw(), "_NET_SUPPORTING_WM_CHECK", False));
  x11.Sync();
}

int RunWmctrl(const std::vector<std::string>& args) {
  TemporaryDirectory out{"verbolo-wmctrl"};
  std::vector<std::string> command{"wmctrl"};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = SpawnProcess(command, {{"DISPLAY", TestEnvironment::Get().Display()}},
                                 out.Path() + "/o", out.Path() + "/e");
  const auto code = WaitForExit(pid, 10000);
  if (!code) StopProcess(pid, 1000);
  return code ? *code : -1;
}

int RunWmctrlOn(Window window, const std::vector<std::string>& args) {
  std::vector<std::string> all{"-i", "-r", std::to_string(window)};
  all.insert(all.end(), args.begin(), args.end());
  return RunWmctrl(all);
}
