// The Win32 side of a browser pane: the system's browser control, hosted in place in the
// pane's page (verbolo::win32::BrowserHost, platform/win32/browser/). The control object is
// created with the pane, set up on first use, and activated in place when the pane's window is
// needed: when its page is first shown, or when someone asks for the pane's window. Its own
// window is then the pane's window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/web_browser.h"
#include "platform/win32/browser/browser_host.h"
#include "platform/win32/control_peer.h"

struct TWebBrowser::Peer : TControl::Peer {
  explicit Peer(TWebBrowser& pane) : pane(pane) {}
  ~Peer() override;

  // Creates the control object in the page, at the page's area.
  void CreateIn(TControl::Peer& parent) override;
  bool FillsParent() const override { return true; }
  void FitTo(const RECT& area) override;
  // The page has come into view: the control gets its window now.
  void Revealed() override;

  // The control's browser interface, set up first if needed. Throws EOleSysError when the
  // set-up fails (it is tried again on the next use) and EIntfCastError when the control offers
  // no browser interface.
  IWebBrowser2& DefaultInterface();
  void Navigate(const std::u16string& URL);
  // The control's window, activating the control in place first. Throws EOleError when it
  // cannot be activated or gives no window (the next call tries again).
  HWND ActivatedWindow();
  bool SetUp() const { return host && host->IsSetUp(); }

  TWebBrowser& pane;
  std::unique_ptr<verbolo::win32::BrowserHost> host;
  bool offers_interface = true;
};

namespace verbolo::win32 {
// Done once at start-up, before any pane exists: the control's standards mode for this
// program, and the report of errors raised while the control calls the program.
void PrepareBrowserControls();
// A keyboard message aimed inside any browser control (panes and the windows pages open),
// offered to that control for its own keys; true when it took it.
bool ClaimedByBrowserControl(MSG& message);
// Closes the windows that pages opened; at shut-down, while the apartment is still open.
void CloseBrowserWindows();
}  // namespace verbolo::win32
