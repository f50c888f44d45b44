// The browser tests' session with the built program.
#include <gtest/gtest.h>
// Before Xlib's macros.
#include "tests/e2e/pane_session.h"

// Runs the program against pages the test supplies and turns what those pages report into waits
// and counts. The constructor sets the pages on the shared web server before the launch, since the
// program requests them as it starts; the destructor resets them. Input goes in through X, and its
// effect is read back from the server's reports and request list.
std::string TestPage(const std::string& head, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" +
         LoopbackWebServer::KeyReportingScript() +
         "<script>addEventListener('pageshow', function () { report('show'); });</script>" +
         R"(<style>html,body{margin:0;height:100%;font-family:sans-serif}
#hit{position:fixed;left:0;top:0;right:0;bottom:0;display:block;background:#dde}</style>)" +
         head + "</head><body>" + body + "</body></html>";
}

// The id "hit" picks up TestPage's style, which stretches the link over the whole page, so
// ClickPane's click lands on it. href and target go in unescaped and must not contain a double
// quote.
std::string LinkPage(const std::string& href, const std::string& target, const std::string& head) {
  return TestPage(head, "<a id=\"hit\" href=\"" + href + "\"" +
                            (target.empty() ? "" : " target=\"" + target + "\"") + ">link</a>");
}

LoopbackWebServer& Web() { return TestEnvironment::Get().Web(); }

PaneSession::PaneSession(X11Client& x11, const std::string& page,
                         const std::map<std::string, std::string>& pages,
                         const std::map<std::string, std::string>& env)
    : x11_(x11) {
  Web().Clear();
  Web().SetPage(kFrontPaneUri, PageSpec{.body = page});
  for (const auto& [uri, body] : pages) {
    Web().SetPage(uri, PageSpec{.body = body});
    served_.push_back(uri);
  }
  program_ = std::make_unique<ProgramUnderTest>(env);
  const auto window = x11_.FindWindow(kProgramCaption, 30000);
  if (!window) {
    ADD_FAILURE() << "no window; stderr: " << program_->Stderr();
    return;
  }
  if (!WaitForReport("show", kFrontPaneUri, 30000)) {
    ADD_FAILURE() << "the front page was not shown";
    return;
  }
  // Set last: after either early return it stays 0, which is how Started() tells the test that the
  // start failed.
  window_ = *window;
}

PaneSession::~PaneSession() {
  // Pages set for one test must not leak into the next.
  Web().ResetPage(kFrontPaneUri);
  for (const std::string& uri : served_) Web().ResetPage(uri);
}

void PaneSession::ClickPane(unsigned button) {
  const ScreenRect rect = x11_.Geometry(window_);
  // For a 751 by 576 window at (492, 193) this clicks (867, 481).
  x11_.Click(button, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

bool PaneSession::WaitForReport(const std::string& kind, const std::string& page_prefix,
                                int timeout_ms) {
  return Web().WaitUntil(
      [&] {
        for (const PageReport& r : Web().Reports()) {
          // rfind from position 0 can match only at the start, so this is a prefix test; an empty
          // prefix accepts every page. Reports that came before the call count too.
          if (r.kind == kind && r.page.rfind(page_prefix, 0) == 0) return true;
        }
        return false;
      },
      std::chrono::milliseconds(timeout_ms));
}

int PaneSession::CountReports(const std::string& kind) const {
  int count = 0;
  for (const PageReport& r : Web().Reports()) count += r.kind == kind;
  return count;
}

std::vector<std::string> PaneSession::ReportKinds() const {
  std::vector<std::string> kinds;
  for (const PageReport& r : Web().Reports()) kinds.push_back(r.kind);
  return kinds;
}

int PaneSession::CountRequests(const std::string& uri) const {
  int count = 0;
  for (const std::string& u : Web().RequestedUris()) count += u == uri;
  return count;
}

bool PaneSession::WaitForRequests(const std::string& uri, int count, int timeout_ms) {
  return Web().WaitUntil([&] { return CountRequests(uri) >= count; },
                         std::chrono::milliseconds(timeout_ms));
}

// The tenth call uses "1" again, so an earlier report of the same digit must not satisfy the wait:
// the count has to rise above the one taken before the key press.
bool PaneSession::Settle(const std::string& page_prefix) {
  // Digits in turn (no letter a test may look for), so each settle waits for its own key.
  const std::string key(1, static_cast<char>('1' + settles_++ % 9));
  const int before = CountReports("keydown:" + key);
  x11_.Key(key);
  return Web().WaitUntil(
      [&] {
        int seen = 0;
        for (const PageReport& r : Web().Reports()) {
          seen += r.kind == "keydown:" + key && r.page.rfind(page_prefix, 0) == 0;
        }
        return seen > before;
      },
      std::chrono::seconds(20));
}
