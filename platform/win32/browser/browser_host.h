// BrowserHost: the system's web browser control (CLSID_WebBrowser) hosted in place in a window
// of ours, with our own client site, in-place site and frame, no ATL.
//
// The control goes through three stages, each reached on demand, so that a pane can be asked
// to open an address before it has a window:
//   1. created: the constructor creates the control object;
//   2. set up: on first use (Navigate, Browser, Window), the control gets our site and a fresh
//      state, our event receiver is connected and its browser interface is taken. A failing
//      set-up is undone and tried again at the next use;
//   3. active in place: Window() activates it in the parent window at the host's rectangle,
//      and the control's own window becomes the pane's window (hidden when the parent is).
// The destructor closes the control without saving, disconnects from it and releases it.
#pragma once

#include <exdisp.h>
#include <ole2.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>

#include "platform/win32/browser/browser_events.h"
#include "platform/win32/browser/event_sink.h"

namespace verbolo::win32 {

class ClientSite;

class BrowserHost final : private BrowserEventTarget {
 public:
  // Creates the control for a pane in parent (which must exist), at bounds in parent's client
  // coordinates. Throws EOleSysError when the control cannot be created.
  BrowserHost(HWND parent, const RECT& bounds, BrowserEvents events = {});
  // For tests: hosts another class of object instead of the browser control.
  BrowserHost(HWND parent, const RECT& bounds, BrowserEvents events, const CLSID& control_class);
  ~BrowserHost();
  BrowserHost(const BrowserHost&) = delete;
  BrowserHost& operator=(const BrowserHost&) = delete;

  // Stage 2. Throws EOleSysError when a step fails (the set-up is then undone) and
  // EIntfCastError "Interface not supported" when the control offers no browser interface
  // (the set-up then stays done).
  void SetUp();
  bool IsSetUp() const { return ole_object_ != nullptr; }

  // The control's browser interface, setting the control up first if needed (throws as SetUp).
  IWebBrowser2& Browser();

  // Starts loading url and returns at once: a plain GET with no flags, no target frame, no post
  // data and no extra headers, the address handed over unchanged. Throws as SetUp, and
  // EOleException when the control refuses the request.
  void Navigate(const std::u16string& url);

  // The control's own window, a child of the parent, activating the control in place first if
  // needed. Throws as SetUp, EOleError "OLE control activation failed" and EOleError "Could
  // not obtain OLE control window handle"; the next call tries again.
  HWND Window();
  bool HasWindow() const { return window_ != nullptr; }
  HWND Parent() const { return parent_; }

  // Moves and sizes the control (in the parent's client coordinates).
  void Resize(const RECT& bounds);

  // Offers a key message aimed at the control's window (or a window inside it) to the control,
  // so that its own keys work: F5, Ctrl+F, Ctrl+P, Backspace for back, Tab inside the page.
  // True when the control took it; the caller then neither translates nor dispatches it.
  bool TranslateAccelerator(MSG& message);

 private:
  void UndoSetUp();
  void Close();
  bool IsOwnFrame(IDispatch* frame) const;

  // BrowserEventTarget
  void BeforeNavigate(IDispatch* frame, const std::u16string& url) override;
  void NavigateError(IDispatch* frame, const std::u16string& url, std::int32_t status) override;
  void DocumentComplete(IDispatch* frame, const std::u16string& url) override;
  void NewWindow(IDispatch** target, VARIANT_BOOL* cancel, const std::u16string& url) override;
  void WindowClosing(bool child_window, VARIANT_BOOL* cancel) override;
  void TitleChange(const std::u16string& title) override;

  HWND parent_;
  RECT bounds_;
  BrowserEvents events_;

  Microsoft::WRL::ComPtr<IUnknown> control_;       // stage 1
  Microsoft::WRL::ComPtr<IOleObject> ole_object_;  // stage 2
  Microsoft::WRL::ComPtr<ClientSite> site_;
  Microsoft::WRL::ComPtr<EventSink> sink_;
  Microsoft::WRL::ComPtr<IConnectionPoint> events_point_;
  DWORD events_cookie_ = 0;
  Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
  Microsoft::WRL::ComPtr<IOleInPlaceObject> in_place_;  // stage 3
  HWND window_ = nullptr;
};

// Offers message to whichever live host's window it is aimed at (panes and the windows that
// pages open alike). For the application's message loop, before it translates a message.
bool TranslateBrowserAccelerator(MSG& message);

}  // namespace verbolo::win32
