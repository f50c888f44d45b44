// The find window. It lives as long as its view and is hidden, not destroyed, when closed,
// so the last text is offered again.
#include "platform/gtk/browser/find_dialog.h"

#include <gtkmm.h>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/browser/view_state.h"

namespace verbolo::gtk {

namespace {
// Positive response ids are free for a program's own buttons; GTK's predefined ones, such as
// RESPONSE_CLOSE, are negative.
constexpr int kPrevious = 1;
constexpr int kNext = 2;
constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

// Typing runs Search, while the buttons and Enter go through the dialog's response to Answer. The
// outcome comes back later through the find controller's two signals, which set or clear the
// status text.
class FindDialog : public Gtk::Dialog {
 public:
  explicit FindDialog(WebKitWebView* view) : finder_(webkit_web_view_get_find_controller(view)) {
    set_title(browser_texts::kFindTitle);
    set_resizable(false);
    set_name("FindDialog");
    add_button(browser_texts::kFindPrevious, kPrevious);
    add_button(browser_texts::kFindNext, kNext);
    add_button(browser_texts::kFindClose, Gtk::RESPONSE_CLOSE);
    set_default_response(kNext);
    entry_.signal_activate().connect([this] { response(kNext); });
    row_.set_spacing(6);
    row_.set_border_width(6);
    row_.pack_start(label_, Gtk::PACK_SHRINK);
    row_.pack_start(entry_, Gtk::PACK_EXPAND_WIDGET);
    get_content_area()->pack_start(row_, Gtk::PACK_SHRINK);
    get_content_area()->pack_start(status_, Gtk::PACK_SHRINK);
    entry_.signal_changed().connect([this] { RunGuarded([this] { Search(); }); });
    signal_response().connect([this](int response) { RunGuarded([&] { Answer(response); }); });
    // The handler ids are kept because the controller belongs to the view and holds a bare pointer
    // to this dialog. The unary plus turns the lambda into the plain function pointer that
    // G_CALLBACK needs.
    found_ = g_signal_connect(finder_, "found-text",
                              G_CALLBACK(+[](WebKitFindController*, guint, gpointer self) {
                                static_cast<FindDialog*>(self)->status_.set_text("");
                              }),
                              this);
    failed_ = g_signal_connect(
        finder_, "failed-to-find-text", G_CALLBACK(+[](WebKitFindController*, gpointer self) {
          static_cast<FindDialog*>(self)->status_.set_text(browser_texts::kFindNotFound);
        }),
        this);
    if (Gtk::Window* parent = WindowOf(view)) set_transient_for(*parent);
  }
  // Without this the controller could call into a destroyed dialog. It must still exist here, as
  // finder_ holds no reference.
  ~FindDialog() override {
    g_signal_handler_disconnect(finder_, found_);
    g_signal_handler_disconnect(finder_, failed_);
  }

  void Open() {
    show_all();
    present();
    entry_.grab_focus();
    // An end of -1 means the end of the text, so typing replaces the old text.
    entry_.select_region(0, -1);
  }

 private:
  // An emptied entry ends the search, which removes the highlights, and clears any earlier "not
  // found" message.
  void Search() {
    const Glib::ustring text = entry_.get_text();
    if (text.empty()) {
      webkit_find_controller_search_finish(finder_);
      status_.set_text("");
      return;
    }
    // G_MAXUINT puts no practical limit on the number of matches.
    webkit_find_controller_search(finder_, text.c_str(), kFindOptions, G_MAXUINT);
  }

  void Answer(int response) {
    if (response == kNext || response == kPrevious) {
      // Before any search there is no match to step from, so the first press starts one.
      if (!webkit_find_controller_get_search_text(finder_)) {
        Search();
      } else if (response == kNext) {
        webkit_find_controller_search_next(finder_);
      } else {
        webkit_find_controller_search_previous(finder_);
      }
      return;
    }
    // Every response other than the two steps lands here, including the window manager's close.
    webkit_find_controller_search_finish(finder_);
    hide();
  }

  WebKitFindController* finder_;
  gulong found_ = 0;
  gulong failed_ = 0;
  Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Label label_{browser_texts::kFindLabel};
  Gtk::Entry entry_;
  Gtk::Label status_;
};
}  // namespace

void ShowFindDialog(WebKitWebView* view) {
  // A reference to the slot in the view's state, so the new dialog is stored there and found again
  // next time.
  std::unique_ptr<Gtk::Dialog>& dialog = StateOf(view).find_dialog;
  if (!dialog) dialog = std::make_unique<FindDialog>(view);
  // Only this function puts a window there, and always a FindDialog.
  static_cast<FindDialog&>(*dialog).Open();
}

}  // namespace verbolo::gtk
