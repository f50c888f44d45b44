// TWebBrowser: a browser pane. It hosts one view of the shared browser engine. The view is
// created with the pane; it gets its browser behaviour when the pane is first used or first
// given its window (set-up), loads without a window, and enters the pane when the pane's window
// is created: when its page is first shown, or when someone asks for the pane's window. A pane
// fills the page it stands on.
#pragma once

#include <string>

#include "platform/common/exceptions.h"
#include "platform/controls.h"

class TWebBrowser : public TWinControl {
 public:
  struct Peer;

  TWebBrowser(TComponent* Owner, TWinControl* Parent);

  // Starts loading URL and returns at once: a plain GET with no flags, no target frame, no
  // post data and no extra headers. Throws EOleSysError when the control cannot be set up,
  // EIntfCastError when it offers no browser interface and EOleException when it refuses the
  // request.
  void Navigate(const std::u16string& URL);

  // The pane's window, created now if it has none yet (hidden if its page is not in front).
  // Throws EOleError when the control cannot be activated or gives no window.
  WindowHandle Handle() override;
  bool HandleAllocated() const override;

  // Whether the control has been set up (a failed set-up is undone and tried again later).
  bool SetUp() const;

  Peer& GetPeer() const;
};
