// The context-click filter: right-button presses, releases and double-clicks aimed inside the
// first pane are dropped before they reach it. Every other message costs three comparisons.
#include "platform/window_tree.h"
#include "ui/main_window/form1.h"

void TForm1::ApplicationEvents1Message(tagMSG& Msg, bool& Handled) {
  using namespace message_numbers;
  if (Msg.message != WM_RBUTTONDOWN && Msg.message != WM_RBUTTONUP &&
      Msg.message != WM_RBUTTONDBLCLK) {
    return;
  }
  if (IsChild(WebBrowser1->Handle(), Msg.hwnd)) Handled = true;
}
