// The download policy, the save dialog and the failure report.
#include "platform/gtk/browser/downloads.h"

#include <gtkmm.h>

#include "platform/common/download_name.h"
#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/message_box.h"

namespace verbolo::gtk {

namespace {
// The user's download folder, or the home folder when there is none.
std::string DownloadFolder() {
  // The lookup returns an empty string when no download folder is configured, and the directory
  // test also catches a configured folder that has since been removed.
  const std::string folder = Glib::get_user_special_dir(Glib::USER_DIRECTORY_DOWNLOAD);
  return !folder.empty() && Glib::file_test(folder, Glib::FILE_TEST_IS_DIR) ? folder
                                                                            : Glib::get_home_dir();
}

// Tells whether the server asked for the response to be saved rather than shown. A response
// without HTTP headers counts as not an attachment.
bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  if (!headers) return false;
  char* disposition = nullptr;
  const bool parsed = soup_message_headers_get_content_disposition(headers, &disposition, nullptr);
  // The type is compared without regard to case and apart from its parameters: "Attachment;
  // filename=a.pdf" matches, "inline" does not.
  const bool attachment =
      parsed && disposition && g_ascii_strcasecmp(disposition, "attachment") == 0;
  // The parsed string belongs to the caller; g_free accepts the null left when nothing was parsed.
  g_free(disposition);
  return attachment;
}

// Returning FALSE leaves the decision to the engine, TRUE says it was made here. Navigation and
// new-window decisions pass through untouched, and the cast below is valid only after that check.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
  // The engine's own choice would drop a type it cannot show; a browser saves it.
  if (webkit_response_policy_decision_is_mime_type_supported(response_decision) &&
      !IsAttachment(response)) {
    // A web page without an attachment header is shown as usual; the same page sent as an
    // attachment is downloaded.
    return FALSE;
  }
  webkit_policy_decision_download(decision);
  return TRUE;
}

// Names the file for the failure message: the last part of the chosen destination once there is
// one, so /home/u/a.pdf gives a.pdf, else the server's suggestion made plain. A download that
// failed early may have neither destination nor response.
std::string NameOf(WebKitDownload* download) {
  const char* destination = webkit_download_get_destination(download);
  if (destination) return Glib::path_get_basename(destination);
  WebKitURIResponse* response = webkit_download_get_response(download);
  const char* suggested = response ? webkit_uri_response_get_suggested_filename(response) : nullptr;
  return verbolo::PlainDownloadName(suggested ? suggested : "");
}

// Our own question instead of the chooser's: it is a window of its own that takes the focus
// and the skin like every other, and it names the file in the program's words.
Gtk::FileChooserConfirmation ConfirmReplace(Gtk::FileChooserDialog& chooser) {
  MessageBoxDialog question(browser_texts::kReplaceTitle,
                            Glib::ustring::compose(browser_texts::kReplaceQuestion,
                                                   Glib::path_get_basename(chooser.get_filename())),
                            MessageBoxIcon::Warning, &chooser);
  question.set_modal(true);
  question.add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
  question.add_button(browser_texts::kReplace, Gtk::RESPONSE_ACCEPT);
  // Cancel is the default, so a stray Enter does not replace the file.
  question.set_default_response(Gtk::RESPONSE_CANCEL);
  question.present();
  // Blocks until the question is answered. Any answer but Replace, closing the window included,
  // returns the user to the chooser to pick another name.
  return question.run() == Gtk::RESPONSE_ACCEPT ? Gtk::FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME
                                                : Gtk::FILE_CHOOSER_CONFIRMATION_SELECT_AGAIN;
}

void AskForDestination(WebKitDownload* download, const std::string& suggested) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  auto chooser = std::make_unique<Gtk::FileChooserDialog>(browser_texts::kSaveTitle,
                                                          Gtk::FILE_CHOOSER_ACTION_SAVE);
  chooser->add_button(browser_texts::kCancel, Gtk::RESPONSE_CANCEL);
  chooser->add_button(browser_texts::kSave, Gtk::RESPONSE_ACCEPT);
  chooser->set_default_response(Gtk::RESPONSE_ACCEPT);
  chooser->set_do_overwrite_confirmation(true);
  // The false connects this handler ahead of GTK's default one. It captures a plain pointer, so
  // the dialog's own signal does not own the dialog.
  chooser->signal_confirm_overwrite().connect(
      [chooser = chooser.get()] { return ConfirmReplace(*chooser); }, false);
  chooser->set_local_only(true);
  chooser->set_current_folder(DownloadFolder());
  chooser->set_current_name(verbolo::PlainDownloadName(suggested));
  // Taken before the move below empties chooser; the callback reads the chosen path through it.
  Gtk::FileChooserDialog* asked = chooser.get();
  // Keeps the download alive while the dialog is open; the callback drops this reference on both
  // of its paths.
  g_object_ref(download);
  ShowDialog(std::move(chooser), view, [download, asked](int response) {
    const std::string path = response == Gtk::RESPONSE_ACCEPT ? asked->get_filename() : "";
    if (path.empty()) {
      // The cancellation comes back through the "failed" signal, where OnFailed recognises it and
      // stays silent.
      webkit_download_cancel(download);
    } else {
      // The chooser has asked before offering a file that exists; the engine would refuse it.
      webkit_download_set_allow_overwrite(download, Glib::file_test(path, Glib::FILE_TEST_EXISTS));
      // The destination goes last, since setting it lets the download proceed and the overwrite
      // permission must already be in place.
      webkit_download_set_destination(download, path.c_str());
    }
    g_object_unref(download);
  });
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  RunGuarded([&] { AskForDestination(download, suggested ? suggested : ""); });
  return TRUE;  // answered when the user has chosen
}

void OnFailed(WebKitDownload* download, GError* error, gpointer) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    return;  // the user said no; nothing to report
  }
  RunGuarded([&] {
    ShowFailure(
        webkit_download_get_web_view(download), browser_texts::kDownloadFailedTitle,
        Glib::ustring::compose(browser_texts::kDownloadFailed, NameOf(download), error->message));
  });
}

// Both handlers are connected as the download starts, before the engine asks for a destination.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(OnFailed), nullptr);
}
}  // namespace

void AttachDownloadPolicy(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
}

// Call once for each context: a second connection would attach OnFailed twice and report each
// failure twice.
void WatchDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace verbolo::gtk
