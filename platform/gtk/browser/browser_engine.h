// The one browser engine context that all panes share: where the engine keeps its data (per
// user, under the XDG data and cache folders, named for the program), persistent cookies, and
// the web-process sandbox, the settings every view shares, how the panes are painted (chosen
// once, before the first view, from the display) and the watch over downloads.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/browser/rendering_policy.h"

namespace verbolo::gtk {

class BrowserEngine {
 public:
  // The process's engine context, created on first use.
  static BrowserEngine& Instance();
  // Releases the context; called at shut-down after every pane is gone.
  static void Release();

  WebKitWebContext* Context() const { return context_; }
  WebKitSettings* Settings() const { return settings_; }
  const std::string& DataDirectory() const { return data_dir_; }
  const std::string& CacheDirectory() const { return cache_dir_; }
  bool SandboxEnabled() const { return sandbox_enabled_; }
  const RenderingChoice& Rendering() const { return rendering_; }

  BrowserEngine(const BrowserEngine&) = delete;
  BrowserEngine& operator=(const BrowserEngine&) = delete;
  ~BrowserEngine();

 private:
  BrowserEngine();

  std::string data_dir_;
  std::string cache_dir_;
  bool sandbox_enabled_ = false;
  RenderingChoice rendering_;
  WebKitWebContext* context_ = nullptr;
  WebKitSettings* settings_ = nullptr;
};

}  // namespace verbolo::gtk
