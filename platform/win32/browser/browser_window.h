// Windows that pages open (a link with a target, window.open): a plain top-level window of
// ours holding one browser control that fills it, titled with its page's title, closed by the
// user or by the page. Each window deletes itself when it is destroyed.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/win32/browser/browser_host.h"

namespace verbolo::win32 {

class BrowserWindow {
 public:
  // Opens a new window, shown, with its control active in it, and returns the control's
  // dispatch interface (with a reference) for the opener to load the page into. Throws
  // Exception when the window cannot be made, and as BrowserHost when its control cannot.
  static IDispatch* Open();

  // The window of each open browser window, oldest first.
  static std::vector<HWND> OpenWindows();

  // Destroys every open browser window, for the application's shut-down: their controls must
  // be released while the apartment is still open.
  static void CloseAll();

  // The window class, for tests that look for these windows.
  static constexpr wchar_t kClassName[] = L"VerboloBrowserWindow";

  HWND Handle() const { return window_; }
  BrowserHost& Host() { return *host_; }

 private:
  explicit BrowserWindow(HWND window);
  ~BrowserWindow();
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void FitHost();

  HWND window_;
  std::unique_ptr<BrowserHost> host_;
};

}  // namespace verbolo::win32
