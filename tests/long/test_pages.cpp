// The long tests' pages and hostile answers.
#include "tests/long/test_pages.h"

#include <cstdio>

namespace {
std::string Css(const Pixel& c) {
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", c.red, c.green, c.blue);
  return text;
}

std::string Head(const Pixel& colour) {
  return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\">") +
         LoopbackWebServer::KeyReportingScript() +
         "<script>addEventListener('load', function () { report('load'); });</script>" +
         "<style>html,body{margin:0;height:100%;background:" + Css(colour) +
         "}</style></head><body>";
}
}  // namespace

std::string ColouredPage(const Pixel& colour, const std::string& extra_script) {
  return Head(colour) + "<p>页面</p>" +
         (extra_script.empty() ? "" : "<script>" + extra_script + "</script>") + "</body></html>";
}

Pixel PaneColour(int pane) {
  static const Pixel colours[] = {{200, 40, 40}, {40, 160, 40}, {40, 40, 200}, {200, 160, 0},
                                  {160, 0, 160}, {0, 160, 160}, {120, 80, 20}, {90, 90, 90}};
  return colours[(pane - 1) % 8];
}

bool SameColour(const Pixel& a, const Pixel& b) {
  auto near = [](int x, int y) { return x - y < 8 && y - x < 8; };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

HostileAnswer AlertLoop(const std::string& uri, const Pixel& colour) {
  // The page asks again as soon as it is answered, a bounded number of times far beyond what
  // any test answers.
  // A page held in alert() from its load on may never get to paint, so the pane may show
  // nothing of it; what counts is that the other panes, the tabs and closing go on.
  return {"alert loop", uri,
          PageSpec{.body = ColouredPage(colour,
                                        "addEventListener('load', function () {"
                                        " for (var i = 0; i < 100000; i++)"
                                        " alert('提醒 ' + i); });")},
          {},
          /*shows_colour=*/false};
}

std::vector<HostileAnswer> HostileAnswers(const std::string& uri, const Pixel& colour) {
  std::vector<HostileAnswer> answers;
  // Thousands of window.open calls, without any user gesture.
  answers.push_back(
      {"window.open flood", uri,
       PageSpec{.body = ColouredPage(colour,
                                     "for (var i = 0; i < 2000; i++)"
                                     " window.open('/flood' + i, '_blank');"
                                     "setInterval(function () { window.open('/again'); }, 50);")}});
  // A page that goes on loading: a chunk a second, for three minutes at most.
  // Enough text in the first chunk for the engine to paint before the page is complete.
  std::string opening = Head(colour) + "<p>";
  while (opening.size() < 4096) opening += "还在加载 still loading ";
  opening += "</p>\n";
  answers.push_back(
      {"never finishes loading", uri,
       PageSpec{
           .body = opening, .stream_bytes = 180 * opening.size(), .stream_interval_ms = 1000}});
  // 50 MB of text, sent as fast as the pane takes it.
  std::string block = "<p>";
  while (block.size() < 64 * 1024) block += "The quick brown fox jumps over the lazy dog. ";
  block += "</p>\n";
  answers.push_back(
      {"50 MB page", uri,
       PageSpec{.body = Head(colour) + block, .stream_bytes = std::size_t{50} * 1024 * 1024}});
  // Script that keeps the page's process busy, for two minutes at most, once it has shown.
  answers.push_back(
      {"CPU-spinning script", uri,
       PageSpec{.body = ColouredPage(colour,
                                     // Once shown, so the pane has drawn the page before.
                                     "function spin() { setTimeout(function () {"
                                     " var end = Date.now() + 120000; while (Date.now() < end) {}"
                                     " }, 1500); }"
                                     "if (document.visibilityState == 'visible') spin(); else "
                                     "document.addEventListener('visibilitychange', function v() {"
                                     " if (document.visibilityState != 'visible') return;"
                                     " document.removeEventListener('visibilitychange', v); spin();"
                                     " });")}});
  // Two addresses that send the pane to each other.
  const std::string other = uri + (uri.find('?') == std::string::npos ? "?" : "&") + "loop=1";
  answers.push_back({"redirect loop",
                     uri,
                     PageSpec{.status = 302, .headers = {{"Location", other}}},
                     {{other, PageSpec{.status = 302, .headers = {{"Location", uri}}}}},
                     /*shows_colour=*/false});
  // Part of a page, then the connection is gone: the engine reports the load as failed.
  answers.push_back({"connection dropped mid-page",
                     uri,
                     PageSpec{.body = Head(colour) + "<p>一半", .cut_short = true},
                     {},
                     /*shows_colour=*/false});
  // Bytes that are not UTF-8 in a page that says it is.
  answers.push_back({"invalid UTF-8", uri,
                     PageSpec{.body = Head(colour) + "<p>\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1"
                                                     "\xf0\x28\x8c\xbc\xed\xa0\x80</p></body>"
                                                     "</html>"}});
  // The proxy's answer when the server behind it is down.
  answers.push_back({"server down (502)",
                     uri,
                     PageSpec{.status = 502, .content_type = "text/plain", .body = "Bad Gateway"},
                     {},
                     /*shows_colour=*/false});
  return answers;
}
