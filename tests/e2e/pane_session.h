// The built program started with a page of the test's own in the pane that is in front (page
// 2), and what the browser tests do with it: click into the pane, wait for what the page
// reports back, type.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_under_test.h"
#include "tests/support/test_environment.h"
#include "tests/support/x11_client.h"

inline constexpr char kFrontPaneUri[] = "http://www.verbolo.com/verbolo/";
inline constexpr char kProgramCaption[] = "Verbolo 3.0.2 Beta 2 20101111.2222";
inline constexpr char kApplicationTitle[] = "Verbolo英语聊天室 3.0 Beta 2";

// A page: the reporting script, then head and body as given. report(kind) sends kind back to
// the test server; every page reports "show" when shown and "keydown:<key>" for each key.
std::string TestPage(const std::string& head, const std::string& body);
// A page whose whole area is one link to href (target as given, may be empty).
std::string LinkPage(const std::string& href, const std::string& target = "",
                     const std::string& head = "");

LoopbackWebServer& Web();

class PaneSession {
 public:
  // Serves page at the front pane's address (pages holds more addresses to serve), starts the
  // program and waits until its window is up and the front page has been shown.
  PaneSession(X11Client& x11, const std::string& page,
              const std::map<std::string, std::string>& pages = {},
              const std::map<std::string, std::string>& env = {});
  ~PaneSession();

  ProgramUnderTest& Program() { return *program_; }
  bool Started() const { return window_ != 0; }
  Window MainWindow() const { return window_; }

  // Clicks the middle of the pane (and so gives it the focus).
  void ClickPane(unsigned button = 1);
  // Waits for a report of this kind from a page whose address starts with page_prefix.
  bool WaitForReport(const std::string& kind, const std::string& page_prefix = "",
                     int timeout_ms = 20000);
  int CountReports(const std::string& kind) const;
  // Every report kind so far, in order.
  std::vector<std::string> ReportKinds() const;
  int CountRequests(const std::string& uri) const;
  bool WaitForRequests(const std::string& uri, int count, int timeout_ms = 20000);
  // Presses a plain key and waits until the page has seen it: everything sent before has
  // been through the pane by then.
  bool Settle(const std::string& page_prefix = kFrontPaneUri);

 private:
  X11Client& x11_;
  std::unique_ptr<ProgramUnderTest> program_;
  Window window_ = 0;
  int settles_ = 0;
  std::vector<std::string> served_;
};
