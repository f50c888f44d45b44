// Script dialogs. Each is answered when the user closes it; the page waits, the program's
// loop does not.
#include "platform/gtk/browser/script_dialogs.h"

#include <gtkmm.h>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/message_box.h"

namespace verbolo::gtk {

namespace {
// Keeps a script dialog open for as long as any copy of the callback holds it. The destructor
// closes the dialog, which lets the waiting page go on, and then drops the reference; the answer
// must therefore be set before the last holder goes.
struct DialogRef {
  explicit DialogRef(WebKitScriptDialog* d) : dialog(webkit_script_dialog_ref(d)) {}
  ~DialogRef() {
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  }
  WebKitScriptDialog* dialog;
};

// A null text is shown as an empty one. The caller adds the buttons.
std::unique_ptr<MessageBoxDialog> MessageBox(const char* text, MessageBoxIcon icon) {
  return std::make_unique<MessageBoxDialog>(browser_texts::kScriptDialogTitle, text ? text : "",
                                            icon);
}

// Builds the question with a text field below it and hands the field back through entry. The box
// owns the field, so entry is valid only while the box exists.
std::unique_ptr<Gtk::Dialog> PromptBox(const char* text, const char* value, Gtk::Entry*& entry) {
  auto box = MessageBox(text, MessageBoxIcon::Question);
  entry = Gtk::make_managed<Gtk::Entry>();
  entry->set_text(value ? value : "");
  // Enter answers OK straight away, whichever button the window's default is.
  entry->signal_activate().connect([dialog = box.get()] { dialog->response(Gtk::RESPONSE_OK); });
  box->AddBelowText(*entry);
  entry->grab_focus();  // the user types the answer at once
  return box;
}

// Builds the box that fits the dialog's type and returns without waiting for the user. The answer
// is set later in the callback, through the shared DialogRef. If building a box throws, held is
// released on the way out and the page does not stay blocked.
void Show(WebKitWebView* view, WebKitScriptDialog* script_dialog) {
  auto held = std::make_shared<DialogRef>(script_dialog);
  const char* text = webkit_script_dialog_get_message(script_dialog);
  switch (webkit_script_dialog_get_dialog_type(script_dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: {
      auto box = MessageBox(text, MessageBoxIcon::Warning);
      box->add_button(browser_texts::kOk, Gtk::RESPONSE_OK);
      // An alert has no answer to set; the empty callback is there to carry held, whose release
      // closes the dialog.
      ShowDialog(std::move(box), view, [held](int) {});
      return;
    }
    case WEBKIT_SCRIPT_DIALOG_CONFIRM: {
      auto box = MessageBox(text, MessageBoxIcon::Question);
      box->add_button(browser_texts::kOk, Gtk::RESPONSE_OK);
      box->add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
      box->set_default_response(Gtk::RESPONSE_OK);
      ShowDialog(std::move(box), view, [held](int response) {
        // Any response but OK, closing the window included, makes the page's confirm() give false.
        webkit_script_dialog_confirm_set_confirmed(held->dialog, response == Gtk::RESPONSE_OK);
      });
      return;
    }
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
      Gtk::Entry* entry = nullptr;
      auto box =
          PromptBox(text, webkit_script_dialog_prompt_get_default_text(script_dialog), entry);
      box->add_button(browser_texts::kOk, Gtk::RESPONSE_OK);
      box->add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
      box->set_default_response(Gtk::RESPONSE_OK);
      // Left unset on cancel, so the page's prompt() gives null.
      ShowDialog(std::move(box), view, [held, entry](int response) {
        if (response == Gtk::RESPONSE_OK) {
          // The text is read from the field inside the box, so the callback relies on the box
          // still existing when it runs.
          webkit_script_dialog_prompt_set_text(held->dialog, entry->get_text().c_str());
        }
      });
      return;
    }
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM: {
      // The question is the program's own; the message that came with the script dialog is not
      // shown.
      auto box = MessageBox(browser_texts::kLeavePageQuestion, MessageBoxIcon::Question);
      box->add_button(browser_texts::kLeavePage, Gtk::RESPONSE_ACCEPT);
      box->add_button(browser_texts::kStayOnPage, Gtk::RESPONSE_REJECT);
      // As in other browsers, Enter leaves and Escape (closing the question) stays.
      box->set_default_response(Gtk::RESPONSE_ACCEPT);
      // The lookup finds the button by its response, so it has to come after add_button.
      box->get_widget_for_response(Gtk::RESPONSE_ACCEPT)->grab_focus();
      ShowDialog(std::move(box), view, [held](int response) {
        webkit_script_dialog_confirm_set_confirmed(held->dialog, response == Gtk::RESPONSE_ACCEPT);
      });
      return;
    }
  }
}

gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
  RunGuarded([&] { Show(view, dialog); });
  // TRUE stops WebKit from showing its own dialog for the same request.
  return TRUE;
}
}  // namespace

void AttachScriptDialogs(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), nullptr);
}

}  // namespace verbolo::gtk
