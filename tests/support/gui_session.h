// Helpers for in-process tests that build the program's windows: the application object
// started once per process, the loop driven with a time limit, and a watcher that notes and
// closes each error box as it opens.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gtk/form_peer.h"
#include "platform/gtk/page_control_peer.h"
#include "platform/gtk/skin/skin_engine_peer.h"
#include "platform/gtk/static_controls_peer.h"
#include "platform/gtk/web_browser_peer.h"
#include "ui/main_window/form1.h"

// Starts the toolkit through the application object and gives it its title (once).
void StartApplication();

// Runs loop passes, the application-wide hook included, until done() or timeout_ms passed.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms);
void PumpFor(int milliseconds);

// Creates the main window as the program does; destroys it when the object goes.
class MainWindowUnderTest {
 public:
  MainWindowUnderTest();
  ~MainWindowUnderTest();
  TForm1& operator*() const { return *Form1; }
  TForm1* operator->() const { return Form1; }
  // Shows the window and waits until it is on screen.
  void Show();
  // The main window's widgets as the toolkit has them: its top-level window and the notebook
  // of PageControl1.
  Gtk::Window& Window() const { return verbolo::gtk::WidgetOf(*Form1); }
  Gtk::Notebook& Tabs() const { return verbolo::gtk::WidgetOf(*Form1->PageControl1); }
};

struct SeenErrorBox {
  std::string caption;
  std::string text;
  bool main_window_was_visible = false;
  bool other_windows_disabled = true;
  bool has_error_icon = false;
  int buttons = 0;
};

// While it lives, every message box that opens is recorded and closed with its OK button.
class ErrorBoxWatcher {
 public:
  ErrorBoxWatcher();
  ~ErrorBoxWatcher();
  const std::vector<SeenErrorBox>& Seen() const { return seen_; }

 private:
  static gboolean Check(gpointer self);
  guint source_ = 0;
  std::vector<SeenErrorBox> seen_;
};
