// What the context-click filter costs for each message it lets pass without a look (every
// message but the three right-button ones), measured on a real main window under a private X
// server, next to an empty handler called the same way.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/application.h"
#include "tests/support/gui_session.h"
#include "tests/support/loopback_web_server.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/xvfb_server.h"

namespace {
using namespace message_numbers;

// The kinds of message the loop sees most: moves, other buttons, keys, wheel, toolkit events.
constexpr std::uint32_t kPassingMessages[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                                              WM_KEYDOWN,       WM_KEYUP,       WM_MOUSEWHEEL,
                                              WM_NCRBUTTONDOWN, WM_APP + 12};

// Calls handler once per iteration, going round the passing messages, each aimed inside the
// first pane (where a right-button message would be dropped): the time per iteration is the
// time per message.
void RunMessages(benchmark::State& state, const TMessageEvent& handler) {
  tagMSG msgs[std::size(kPassingMessages)];
  for (std::size_t i = 0; i < std::size(msgs); ++i) {
    msgs[i].hwnd = gtk_bin_get_child(GTK_BIN(verbolo::gtk::WidgetOf(*Form1->WebBrowser1).gobj()));
    msgs[i].message = kPassingMessages[i];
  }
  std::size_t next = 0;
  std::int64_t handled = 0;
  for (auto _ : state) {
    tagMSG& msg = msgs[next];
    next = (next + 1) % std::size(msgs);
    benchmark::DoNotOptimize(msg);
    bool Handled = false;
    handler(msg, Handled);
    benchmark::DoNotOptimize(Handled);
    handled += Handled;
  }
  if (handled != 0) state.SkipWithError("a passing message was marked handled");
  state.SetItemsProcessed(state.iterations());
}

// The filter as the application object's hook reaches it: through ApplicationEvents1's slot.
void BM_ContextClickFilter(benchmark::State& state) {
  RunMessages(state, Form1->ApplicationEvents1->OnMessage);
}

// The same call path with a handler that does nothing.
void BM_EmptyHandler(benchmark::State& state) {
  const TMessageEvent empty = [](tagMSG&, bool&) {};
  RunMessages(state, empty);
}

// The bare member function, without the slot's indirection.
void BM_ContextClickFilterDirect(benchmark::State& state) {
  RunMessages(state,
              [](tagMSG& Msg, bool& Handled) { Form1->ApplicationEvents1Message(Msg, Handled); });
}
}  // namespace

BENCHMARK(BM_EmptyHandler)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ContextClickFilter)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ContextClickFilterDirect)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A private X server, so that the window never appears on the user's display, and a
  // loopback proxy and a temporary home, so that the panes' start-up loads reach no real site
  // and leave nothing behind.
  XvfbServer xvfb;
  LoopbackWebServer proxy;
  TemporaryDirectory home("verbolo-bench");
  const std::map<std::string, std::string> env = {{"DISPLAY", xvfb.Display()},
                                                  {"GDK_BACKEND", "x11"},
                                                  {"http_proxy", proxy.ProxyAddress()},
                                                  {"HOME", home.Path()},
                                                  {"XDG_DATA_HOME", home.Sub("data")},
                                                  {"XDG_CACHE_HOME", home.Sub("cache")},
                                                  {"XDG_CONFIG_HOME", home.Sub("config")},
                                                  {"NO_AT_BRIDGE", "1"}};
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  auto form = std::make_unique<MainWindowUnderTest>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  form.reset();
  return 0;
}
