// The stopped-page notice.
#include "platform/gtk/browser/crash_page.h"

#include <glibmm/markup.h>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"

namespace verbolo::gtk {

namespace {
// Only an address the user could have opened is offered to load again.
bool Reloadable(const std::string& uri) {
  return uri.rfind("http://", 0) == 0 || uri.rfind("https://", 0) == 0;
}

void OnTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  RunGuarded([&] {
    const char* current = webkit_web_view_get_uri(view);
    const std::string uri = current ? current : "";
    // Shown as the stopped page itself, so that the user's click on the link is a new load.
    webkit_web_view_load_alternate_html(view, StoppedPageHtml(uri, reason).c_str(),
                                        Reloadable(uri) ? uri.c_str() : "about:blank", nullptr);
  });
}
}  // namespace

std::string StoppedPageHtml(const std::string& uri, WebKitWebProcessTerminationReason reason) {
  using namespace browser_texts;
  const char* why =
      reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? kStoppedMemoryText : kStoppedText;
  std::string html =
      std::string("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>") +
      kStoppedTitle +
      "</title><style>body{font-family:sans-serif;margin:32px;color:#333}"
      "h1{font-size:20px}a{font-size:16px}</style></head><body><h1>" +
      kStoppedTitle + "</h1><p>" + why + "</p>";
  if (Reloadable(uri)) {
    html += "<p><a id=\"load-again\" href=\"" + Glib::Markup::escape_text(uri).raw() + "\">" +
            kLoadAgain + "</a></p>";
  }
  return html + "</body></html>";
}

void AttachCrashPage(WebKitWebView* view) {
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnTerminated), nullptr);
}

}  // namespace verbolo::gtk
