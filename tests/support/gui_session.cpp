#include "tests/support/gui_session.h"

#include <chrono>
#include <stdexcept>

#include "app/application_title.h"
#include "platform/application.h"
#include "platform/gtk/message_box.h"
#include "platform/text_encoding.h"
#include "tests/support/process_tools.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

void StartApplication() {
  if (Application->Initialized()) return;
  Application->Initialize();
  Application->SetTitle(verbolo::DecodeGbk(app_title::kGbk));
  // The program leaves quietly with exit code 0 when its display goes away. In a test process
  // that would pass a run cut short, so losing the test's X server fails the run instead.
  XSetIOErrorHandler([](Display*) -> int {
    std::fputs("The test's X server went away during the run\n", stderr);
    _exit(1);
  });
}

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = Deadline(timeout_ms);
  // A ticking source keeps the blocking loop from waiting past the deadline.
  const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; },
                                   nullptr);
  Application->ProcessMessagesUntil([&] { return done() || MillisecondsLeft(deadline) == 0; });
  g_source_remove(tick);
  return done();
}

void PumpFor(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

MainWindowUnderTest::MainWindowUnderTest() {
  StartApplication();
  Application->CreateForm(Form1);
  if (!Form1) throw std::runtime_error("The main window was not created");
}

MainWindowUnderTest::~MainWindowUnderTest() {
  delete static_cast<TComponent*>(Form1);
  Form1 = nullptr;
  PumpFor(50);
}

void MainWindowUnderTest::Show() {
  Form1->Show();
  PumpUntil([this] { return Window().get_mapped(); }, 5000);
  PumpFor(100);
}

ErrorBoxWatcher::ErrorBoxWatcher() { source_ = g_timeout_add(100, &ErrorBoxWatcher::Check, this); }

ErrorBoxWatcher::~ErrorBoxWatcher() { g_source_remove(source_); }

gboolean ErrorBoxWatcher::Check(gpointer self) {
  auto* watcher = static_cast<ErrorBoxWatcher*>(self);
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    auto* box = dynamic_cast<verbolo::gtk::MessageBoxDialog*>(window);
    if (!box || !box->get_mapped()) continue;
    SeenErrorBox seen;
    seen.caption = box->get_title();
    seen.text = box->Text();
    seen.main_window_was_visible = Form1 && verbolo::gtk::WidgetOf(*Form1).get_visible();
    for (Gtk::Window* other : Gtk::Window::list_toplevels()) {
      if (other != box && other->get_visible() && other->get_sensitive()) {
        seen.other_windows_disabled = false;
      }
    }
    seen.has_error_icon = box->Icon().property_icon_name().get_value() == "dialog-error";
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    seen.buttons = static_cast<int>(box->get_action_area()->get_children().size());
    G_GNUC_END_IGNORE_DEPRECATIONS
    watcher->seen_.push_back(seen);
    box->response(Gtk::RESPONSE_OK);
  }
  return G_SOURCE_CONTINUE;
}
