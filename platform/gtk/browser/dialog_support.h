// What every dialog of the browser panes shares: the window it belongs to, showing it without
// a modal loop of its own (the engine waits for the answer, the program's loop goes on), and
// keeping exceptions from crossing the engine's C frames.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

namespace verbolo::gtk {

// The top-level window that holds the view, or none while the view is not in one.
Gtk::Window* WindowOf(WebKitWebView* view);

// Shows the dialog modal over the view's window (when it has one) and calls answer once with
// the response; closing the dialog answers GTK_RESPONSE_DELETE_EVENT. The dialog is deleted
// after the answer.
void ShowDialog(std::unique_ptr<Gtk::Dialog> dialog, WebKitWebView* view,
                std::function<void(int response)> answer);

// Runs work; an exception goes to the application's error report instead of unwinding into
// the engine.
void RunGuarded(const std::function<void()>& work);

// Tells the user that something the engine did on their behalf failed.
void ShowFailure(WebKitWebView* view, const std::string& title, const std::string& text);

}  // namespace verbolo::gtk
