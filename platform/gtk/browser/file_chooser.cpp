// The upload file dialog: one file or several, as the page's field asks, with the page's
// types as a filter; cancelling leaves the field as it was.
#include "platform/gtk/browser/file_chooser.h"

#include <gtkmm.h>

#include <vector>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"

namespace verbolo::gtk {

namespace {
void Ask(WebKitWebView* view, WebKitFileChooserRequest* request) {
  auto chooser = std::make_unique<Gtk::FileChooserDialog>(browser_texts::kUploadTitle,
                                                          Gtk::FILE_CHOOSER_ACTION_OPEN);
  chooser->add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
  chooser->add_button(browser_texts::kOpen, Gtk::RESPONSE_ACCEPT);
  chooser->set_default_response(Gtk::RESPONSE_ACCEPT);
  chooser->set_local_only(true);
  chooser->set_select_multiple(webkit_file_chooser_request_get_select_multiple(request));
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    chooser->add_filter(Glib::wrap(filter, true));
  }
  Gtk::FileChooserDialog* asked = chooser.get();
  // A file picked with Enter or a double click is the answer, without relying on the window's
  // default button.
  chooser->signal_file_activated().connect([asked] { asked->response(Gtk::RESPONSE_ACCEPT); });
  g_object_ref(request);
  ShowDialog(std::move(chooser), view, [request, asked](int response) {
    std::vector<std::string> files;
    if (response == Gtk::RESPONSE_ACCEPT) files = asked->get_filenames();
    if (files.empty()) {
      webkit_file_chooser_request_cancel(request);
    } else {
      std::vector<const gchar*> paths;
      for (const std::string& file : files) paths.push_back(file.c_str());
      paths.push_back(nullptr);
      webkit_file_chooser_request_select_files(request, paths.data());
    }
    g_object_unref(request);
  });
}

gboolean OnRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  RunGuarded([&] { Ask(view, request); });
  return TRUE;
}
}  // namespace

void AttachFileChooser(WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(OnRunFileChooser), nullptr);
}

}  // namespace verbolo::gtk
