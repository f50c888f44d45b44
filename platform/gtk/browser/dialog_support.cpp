// Showing the browser panes' dialogs and routing failures to the user.
#include "platform/gtk/browser/dialog_support.h"

#include "platform/application.h"
#include "platform/gtk/message_box.h"

namespace verbolo::gtk {

Gtk::Window* WindowOf(WebKitWebView* view) {
  if (!view) return nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  if (!GTK_IS_WINDOW(top)) return nullptr;
  return Glib::wrap(GTK_WINDOW(top));
}

void ShowDialog(std::unique_ptr<Gtk::Dialog> dialog, WebKitWebView* view,
                std::function<void(int response)> answer) {
  Gtk::Dialog* shown = dialog.release();
  if (Gtk::Window* parent = WindowOf(view)) {
    shown->set_transient_for(*parent);
    shown->property_destroy_with_parent() = true;
  }
  // Not modal over the whole window: only the asking page waits for the answer, so a page
  // that asks again and again cannot take the other pages, the tabs or closing away.
  shown->set_modal(false);
  GtkWidget* asking = view ? GTK_WIDGET(g_object_ref(view)) : nullptr;
  if (asking) gtk_widget_set_sensitive(asking, FALSE);
  shown->signal_response().connect([shown, asking, answer = std::move(answer)](int response) mutable {
    if (!answer) return;  // answered once; a second response (a late close) changes nothing
    auto once = std::move(answer);
    answer = nullptr;
    if (asking) {
      gtk_widget_set_sensitive(asking, TRUE);
      g_object_unref(asking);
    }
    shown->hide();
    // Deleted once the signal that called us has returned.
    Glib::signal_idle().connect_once([shown] { delete shown; });
    RunGuarded([&] { once(response); });
  });
  shown->show_all();
  shown->present();
}

void RunGuarded(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    Application->HandleException(Application);
  }
}

void ShowFailure(WebKitWebView* view, const std::string& title, const std::string& text) {
  auto box = std::make_unique<MessageBoxDialog>(title, text, MessageBoxIcon::Error);
  box->add_button(OkButtonCaption(), Gtk::RESPONSE_OK);
  box->set_default_response(Gtk::RESPONSE_OK);
  ShowDialog(std::move(box), view, [](int) {});
}

}  // namespace verbolo::gtk
