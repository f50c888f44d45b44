// The sign-in dialog for servers that ask for a user name and password.
#include "platform/gtk/browser/authentication.h"

#include <gtkmm.h>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"

namespace verbolo::gtk {

namespace {
// Answers a server's request for a user name and password with a dialog that does not block the
// program's loop. The view's "authenticate" signal reaches OnAuthenticate, and Ask builds a
// SignInDialog from the request and hands it to ShowDialog. The response arrives later in Ask's
// callback, which passes the entered credential to the engine, cancels the request, or does
// nothing if the engine has already given it up. The request is kept referenced from Ask until
// that callback ends.
class SignInDialog : public Gtk::Dialog {
 public:
  explicit SignInDialog(WebKitAuthenticationRequest* request) {
    set_title(browser_texts::kSignInTitle);
    set_resizable(false);
    add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
    add_button(browser_texts::kSignIn, Gtk::RESPONSE_OK);
    set_default_response(Gtk::RESPONSE_OK);
    const char* realm = webkit_authentication_request_get_realm(request);
    prompt_.set_text(Glib::ustring::compose(browser_texts::kSignInPrompt,
                                            webkit_authentication_request_get_host(request),
                                            realm ? realm : ""));
    prompt_.set_line_wrap(true);
    prompt_.set_max_width_chars(50);
    // The proposed credential is ours to free, which is done after the entry has taken the user
    // name. Its password is not filled in.
    if (WebKitCredential* proposed =
            webkit_authentication_request_get_proposed_credential(request)) {
      if (const char* user = webkit_credential_get_username(proposed)) user_.set_text(user);
      webkit_credential_free(proposed);
    }
    password_.set_visibility(false);
    // Enter moves on from the user name and signs in from the password.
    user_.signal_activate().connect([this] { password_.grab_focus(); });
    password_.signal_activate().connect([this] { response(Gtk::RESPONSE_OK); });
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    grid_.set_border_width(8);
    grid_.attach(prompt_, 0, 0, 2, 1);
    grid_.attach(user_label_, 0, 1, 1, 1);
    grid_.attach(user_, 1, 1, 1, 1);
    grid_.attach(password_label_, 0, 2, 1, 1);
    grid_.attach(password_, 1, 2, 1, 1);
    // Only offered where the engine has somewhere to keep them.
    if (webkit_authentication_request_can_save_credentials(request)) {
      // Without this the box stays unticked and unseen, and TakeCredential asks for the credential
      // to be kept for the session.
      grid_.attach(remember_, 1, 3, 1, 1);
    }
    get_content_area()->pack_start(grid_, Gtk::PACK_SHRINK);
    (user_.get_text().empty() ? user_ : password_).grab_focus();
  }

  // The credential the user entered; the password entry is emptied once it is taken.
  WebKitCredential* TakeCredential() {
    // The caller owns the result and frees it with webkit_credential_free. It holds its own copy
    // of the password, so the entry can be emptied afterwards.
    WebKitCredential* credential =
        webkit_credential_new(user_.get_text().c_str(), password_.get_text().c_str(),
                              remember_.get_active() ? WEBKIT_CREDENTIAL_PERSISTENCE_PERMANENT
                                                     : WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
    password_.set_text("");
    return credential;
  }

 private:
  Gtk::Grid grid_;
  Gtk::Label prompt_;
  Gtk::Label user_label_{browser_texts::kUserName, Gtk::ALIGN_END, Gtk::ALIGN_CENTER};
  Gtk::Entry user_;
  Gtk::Label password_label_{browser_texts::kPassword, Gtk::ALIGN_END, Gtk::ALIGN_CENTER};
  Gtk::Entry password_;
  Gtk::CheckButton remember_{browser_texts::kRemember};
};

void Ask(WebKitWebView* view, WebKitAuthenticationRequest* request) {
  auto dialog = std::make_unique<SignInDialog>(request);
  // Taken before the dialog is moved into ShowDialog, because the callback still needs to read its
  // entries. ShowDialog deletes the dialog from an idle call, after the callback has run.
  SignInDialog* asked = dialog.get();
  g_object_ref(request);
  // The engine gives up on the request when the page goes away; so does the dialog.
  const gulong cancelled = g_signal_connect_swapped(
      request, "cancelled", G_CALLBACK(+[](Gtk::Dialog* d) { d->response(Gtk::RESPONSE_NONE); }),
      static_cast<Gtk::Dialog*>(asked));
  ShowDialog(std::move(dialog), view, [request, asked, cancelled](int response) {
    // Disconnected first, so that the request can no longer signal a dialog that is about to be
    // deleted.
    g_signal_handler_disconnect(request, cancelled);
    if (response == Gtk::RESPONSE_OK) {
      WebKitCredential* credential = asked->TakeCredential();
      webkit_authentication_request_authenticate(request, credential);
      webkit_credential_free(credential);
    } else if (response != Gtk::RESPONSE_NONE) {
      // Reached by the Cancel button and by closing the window. RESPONSE_NONE comes from the
      // "cancelled" handler, when there is no longer a request to cancel.
      webkit_authentication_request_cancel(request);
    }
    g_object_unref(request);
  });
}

gboolean OnAuthenticate(WebKitWebView* view, WebKitAuthenticationRequest* request, gpointer) {
  RunGuarded([&] { Ask(view, request); });
  // TRUE tells the engine that the program will answer, even though the answer comes later; FALSE
  // would bring up the engine's own dialog.
  return TRUE;
}
}  // namespace

void AttachAuthentication(WebKitWebView* view) {
  g_signal_connect(view, "authenticate", G_CALLBACK(OnAuthenticate), nullptr);
}

}  // namespace verbolo::gtk
