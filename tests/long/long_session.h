// What the long robustness tests share about the running program: its window and where its
// parts are on screen (tabs, the skin's title-bar buttons and window icon), the error boxes
// that must not appear, its memory, and the checks of a clean end.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_under_test.h"
#include "tests/support/test_environment.h"
#include "tests/support/x11_client.h"

inline constexpr char kCaption[] = "Verbolo 3.0.2 Beta 2 20101111.2222";
inline constexpr char kApplicationTitle[] = "Verbolo英语聊天室 3.0 Beta 2";
inline constexpr char kLastChanceCaption[] = "Application Error";
inline constexpr int kPageCount = 9;  // eight panes, then the about page
inline constexpr int kAboutPage = 9;

LoopbackWebServer& Web();

// The address pane 1..8 opens at start-up.
std::string PaneAddress(int pane);
// Every pane's start address serves a plain page of the pane's own colour.
void ServePlainPanePages();
// The pane (1..8) on the page whose tab is at place 1..9 in the row; 0 for the about page.
int PaneOnPage(int page);

// Resident and proportional memory of one process, in KiB (0 when unknown).
struct MemoryFigures {
  long rss_kib = 0, pss_kib = 0;
};
MemoryFigures MemoryOf(pid_t pid);

// The program's web processes (the engine's page renderers), oldest first.
std::vector<pid_t> WebProcessesOf(ProgramUnderTest& program);

class LongSession {
 public:
  // Starts the program (binary as given) and waits for its window; with wait_for_panes, also
  // for the eight start-up requests.
  explicit LongSession(X11Client& x11, bool wait_for_panes = true,
                       const std::map<std::string, std::string>& env = {});

  ProgramUnderTest& Program() { return *program_; }
  bool Started() const { return window_ != 0; }
  Window MainWindow() const { return window_; }
  ScreenRect Rect() { return x11_.Geometry(window_); }

  // A point of the window, in root coordinates, given relative to its top-left corner.
  void ClickAt(int dx, int dy, unsigned button = 1);
  // The tab of page 1..9, measured on the laid-out window (the tab row at y 41).
  void ClickTab(int page);
  void ClickCloseButton();
  void ClickMinimizeButton();
  // Opens the skin's window menu from its icon, or by a right press on the title bar.
  void OpenWindowMenuFromIcon();
  void OpenWindowMenuFromTitleBar();

  // Whether the about page is in front: its group-box background at a point no pane page of
  // the tests paints that grey.
  bool AboutPageShows();
  // Error boxes now up: the default error report (captioned with the application title) and
  // the last-chance report.
  int ErrorBoxesUp();

  // The process and every process it started are gone with exit code 0 and nothing on stderr
  // that reports an exception.
  void ExpectCleanExit(int timeout_ms = 20000);

 private:
  X11Client& x11_;
  std::unique_ptr<ProgramUnderTest> program_;
  Window window_ = 0;
};
