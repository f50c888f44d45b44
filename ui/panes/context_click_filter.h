// The context-click filter's rule: right-button presses, releases and double-clicks aimed
// inside a pane are kept from it. The main window applies it to its first pane for every
// message of the loop, so it is inline: every other message costs three comparisons, and only
// a right-button message asks for the pane's window.
#pragma once

#include "platform/common/tag_msg.h"
#include "platform/web_browser.h"
#include "platform/window_tree.h"

namespace verbolo {

inline bool IsContextClickInside(TWebBrowser& pane, const tagMSG& Msg) {
  using namespace message_numbers;
  if (Msg.message != WM_RBUTTONDOWN && Msg.message != WM_RBUTTONUP &&
      Msg.message != WM_RBUTTONDBLCLK) {
    return false;
  }
  return IsChild(pane.Handle(), Msg.hwnd);
}

}  // namespace verbolo
