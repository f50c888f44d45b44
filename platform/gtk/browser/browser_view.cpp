// Building a browser view and attaching each piece of browser behaviour to it.
#include "platform/gtk/browser/browser_view.h"

#include "platform/gtk/browser/accelerators.h"
#include "platform/gtk/browser/authentication.h"
#include "platform/gtk/browser/browser_engine.h"
#include "platform/gtk/browser/crash_page.h"
#include "platform/gtk/browser/downloads.h"
#include "platform/gtk/browser/file_chooser.h"
#include "platform/gtk/browser/new_window.h"
#include "platform/gtk/browser/permission_requests.h"
#include "platform/gtk/browser/script_dialogs.h"

namespace verbolo::gtk {

void AttachBrowserBehaviour(WebKitWebView* view) {
  AttachAccelerators(view);
  AttachNewWindows(view);
  AttachDownloadPolicy(view);
  AttachScriptDialogs(view);
  AttachAuthentication(view);
  AttachFileChooser(view);
  AttachPermissionRequests(view);
  AttachCrashPage(view);
}

namespace {
// A view joined to the engine by link (its context, or the opener whose web process it
// shares), with the shared settings and a content manager of its own, so that what a view's
// page tells the program is known to come from that view.
WebKitWebView* NewView(const char* link_property, gpointer link) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  GObject* view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, link_property, link, "settings",
                                        BrowserEngine::Instance().Settings(),
                                        "user-content-manager", content, nullptr));
  g_object_unref(content);
  return WEBKIT_WEB_VIEW(view);
}
}  // namespace

WebKitWebView* NewBrowserView() {
  return NewView("web-context", BrowserEngine::Instance().Context());
}

WebKitWebView* NewRelatedBrowserView(WebKitWebView* opener) {
  WebKitWebView* view = NewView("related-view", opener);
  AttachBrowserBehaviour(view);
  return view;
}

}  // namespace verbolo::gtk
