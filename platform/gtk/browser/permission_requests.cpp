// The permission dialog.
#include "platform/gtk/browser/permission_requests.h"

#include <gtkmm.h>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/message_box.h"

namespace verbolo::gtk {

namespace {
// Cuts the page's address down to its origin for the question: scheme, host and any port of its
// own, without path or query. A view with no address gives an empty string, and an origin that has
// no text form falls back to the whole address.
std::string SiteOf(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri) return "";
  WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(uri);
  gchar* text = webkit_security_origin_to_string(origin);
  std::string site = text ? text : uri;
  g_free(text);
  webkit_security_origin_unref(origin);
  return site;
}

void Ask(WebKitWebView* view, WebKitPermissionRequest* request) {
  auto box = std::make_unique<MessageBoxDialog>(
      browser_texts::kPermissionTitle,
      Glib::ustring::compose(browser_texts::kPermissionQuestion, SiteOf(view),
                             PermissionDescription(request)),
      MessageBoxIcon::Question);
  box->add_button(browser_texts::kDeny, Gtk::RESPONSE_REJECT);
  box->add_button(browser_texts::kAllow, Gtk::RESPONSE_ACCEPT);
  // Activating the window's default refuses, so a permission is granted by choosing the Allow
  // button.
  box->set_default_response(Gtk::RESPONSE_REJECT);
  // The callback can run after the signal handler has returned, so it needs a reference of its own
  // to the request. The callback gives it back as its last step, after the answer.
  g_object_ref(request);
  ShowDialog(std::move(box), view, [request](int response) {
    if (response == Gtk::RESPONSE_ACCEPT) {
      webkit_permission_request_allow(request);
    } else {
      webkit_permission_request_deny(request);
    }
    g_object_unref(request);
  });
}

gboolean OnPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  RunGuarded([&] { Ask(view, request); });
  // TRUE tells WebKit that the request is taken care of here, which keeps its default handler from
  // answering while the dialog is still open.
  return TRUE;
}
}  // namespace

// The first matching type decides. For user media the order matters: screen capture is tested
// before video, a request with video is described as camera whatever audio it also asks for, and
// microphone is what remains.
const char* PermissionDescription(WebKitPermissionRequest* request) {
  using namespace browser_texts;
  if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return kPermissionLocation;
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return kPermissionNotifications;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    if (webkit_user_media_permission_is_for_display_device(media)) return kPermissionScreen;
    if (webkit_user_media_permission_is_for_video_device(media)) return kPermissionCamera;
    return kPermissionMicrophone;
  }
  if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) return kPermissionDevices;
  if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request)) return kPermissionPointer;
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return kPermissionClipboard;
  if (WEBKIT_IS_MEDIA_KEY_SYSTEM_PERMISSION_REQUEST(request)) return kPermissionMediaKeys;
  if (WEBKIT_IS_WEBSITE_DATA_ACCESS_PERMISSION_REQUEST(request)) return kPermissionSiteData;
  return kPermissionOther;
}

void AttachPermissionRequests(WebKitWebView* view) {
  g_signal_connect(view, "permission-request", G_CALLBACK(OnPermissionRequest), nullptr);
}

}  // namespace verbolo::gtk
