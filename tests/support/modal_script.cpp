/*
 * Calls the current step from a 30 ms GLib timer, at most one step a tick, and repeats it until it
 * returns true; the destructor removes the timer, which holds a bare pointer to the script.
 */
#include "tests/support/modal_script.h"

#include <gtkmm.h>

#include "platform/gtk/message_box.h"

ModalScript::ModalScript(std::vector<std::function<bool()>> steps, int timeout_ms)
    : steps_(std::move(steps)), deadline_(Deadline(timeout_ms)) {
  source_ = g_timeout_add(30, &ModalScript::Tick, this);
}

ModalScript::~ModalScript() { g_source_remove(source_); }

gboolean ModalScript::Tick(gpointer self) {
  auto* script = static_cast<ModalScript*>(self);
  if (script->Finished()) return G_SOURCE_CONTINUE;
  if (MillisecondsLeft(script->deadline_) == 0) {
    script->timed_out_ = true;
    // Runs again on each later tick, so boxes opened after the deadline are answered too.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      if (auto* box = dynamic_cast<verbolo::gtk::MessageBoxDialog*>(window))
        box->response(Gtk::RESPONSE_OK);
    }
    return G_SOURCE_CONTINUE;
  }
  if (script->steps_[script->next_]()) ++script->next_;
  return G_SOURCE_CONTINUE;
}
