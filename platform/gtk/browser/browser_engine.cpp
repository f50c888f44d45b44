#include "platform/gtk/browser/browser_engine.h"

#include <unistd.h>

#include <memory>

#include "platform/gtk/browser/downloads.h"
#include "platform/gtk/browser/rendering_setup.h"
#include "platform/gtk/browser/view_settings.h"

namespace verbolo::gtk {

namespace {
constexpr char kProgramFolder[] = "verbolo";
std::unique_ptr<BrowserEngine> instance;

std::string UserFolder(const char* base) {
  std::unique_ptr<gchar, decltype(&g_free)> path(g_build_filename(base, kProgramFolder, nullptr),
                                                 g_free);
  return path.get();
}

// Applied before the first view exists, since the engine's processes take the rendering policy
// and the scroll bars' kind from the settings at hand when they start.
RenderingChoice UseRenderingForThisProcess() {
  const RenderingChoice& choice = RenderingForThisProcess();
  if (!choice.Composited()) {
    // Overlay scroll bars fade out a second or two after a page loads and after every scroll;
    // painted by the CPU, each step of the fade repaints the page in its process and in the
    // window (some 150 ms of CPU time in each). Classic scroll bars stay put and cost nothing.
    g_object_set(gtk_settings_get_default(), "gtk-overlay-scrolling", FALSE, nullptr);
  }
  return choice;
}
}  // namespace

BrowserEngine& BrowserEngine::Instance() {
  if (!instance) instance.reset(new BrowserEngine());
  return *instance;
}

void BrowserEngine::Release() { instance.reset(); }

BrowserEngine::BrowserEngine()
    : data_dir_(UserFolder(g_get_user_data_dir())),
      cache_dir_(UserFolder(g_get_user_cache_dir())),
      rendering_(UseRenderingForThisProcess()) {
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", data_dir_.c_str(),
                                      "base-cache-directory", cache_dir_.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  // The web-process sandbox cannot start as root; everyone else gets it.
  sandbox_enabled_ = geteuid() != 0;
  if (sandbox_enabled_) webkit_web_context_set_sandbox_enabled(context_, TRUE);

  // Cookies live only in memory unless the engine is given a store.
  const std::string cookies = data_dir_ + "/cookies.sqlite";
  webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(context_),
                                               cookies.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  settings_ = NewBrowserSettings(rendering_);
  WatchDownloads(context_);
}

BrowserEngine::~BrowserEngine() {
  g_clear_object(&settings_);
  g_clear_object(&context_);
}

}  // namespace verbolo::gtk
