/*
 * Runs top-level windows that hold one browser control apiece, from creation to self-deletion.
 * Opening makes the system window first, ties a heap object to it through the window's user data,
 * hosts the control inside and hands back its dispatch pointer. Later messages find the object
 * through that user data. Teardown goes through DestroyWindow: WM_DESTROY releases the host, then
 * WM_NCDESTROY deletes the object, whose destructor takes it off the shared list used for
 * enumeration and shut-down.
 */
#include "platform/win32/browser/browser_window.h"

#include <algorithm>
#include <exception>

#include "platform/common/exceptions.h"
#include "platform/win32/browser/browser_errors.h"
#include "platform/win32/browser/ole_failures.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
// Non-owning pointers in order of creation: the constructor appends, the destructor removes. There
// is no lock, so all use must stay on the thread that runs the windows.
std::vector<BrowserWindow*>& Windows() {
  static std::vector<BrowserWindow*> windows;
  return windows;
}

// The program's icon (the resource script's icon group), the system's default without one.
HICON ProgramIcon() { return LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"); }

[[noreturn]] void RaiseLastError(const char* what) {
  // Read before anything else, because the calls that build the text may overwrite the thread's
  // last error.
  const DWORD error = GetLastError();
  std::string text = SystemTextOf(HRESULT_FROM_WIN32(error));
  throw Exception(std::string(what) + (text.empty() ? "" : ": " + text));
}
}  // namespace

IDispatch* BrowserWindow::Open() {
  static const ATOM window_class = [] {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = &BrowserWindow::Procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hIcon = ProgramIcon();
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour given as a class brush must be its index plus one, since zero means no
    // brush: COLOR_WINDOW is 5, so 6 is stored.
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    description.lpszClassName = kClassName;
    return RegisterClassExW(&description);
  }();
  if (window_class == 0) RaiseLastError("Could not register the browser window class");

  HWND window = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) RaiseLastError("Could not open a browser window");
  // No smart pointer owns this object: it belongs to the window and is deleted in WM_NCDESTROY.
  // Messages sent during CreateWindowExW found no user data yet and got default handling.
  auto* self = new BrowserWindow(window);
  try {
    RECT client{};
    GetClientRect(window, &client);
    BrowserEvents events;
    events.title_change = [window](const std::u16string& title) {
      SetWindowTextW(window, WideFromUtf16(title).c_str());
    };
    // Closed after the control's notification has returned, never inside it.
    events.window_closing = [window] { PostMessageW(window, WM_CLOSE, 0, 0); };
    self->host_ = std::make_unique<BrowserHost>(window, client, std::move(events));
    IWebBrowser2& browser = self->host_->Browser();
    // The opener may look this window up by the name it gave it (a link's target).
    browser.put_RegisterAsBrowser(VARIANT_TRUE);
    self->host_->Window();
    ShowWindow(window, SW_SHOWNORMAL);
    // The opener loads the page into the new control's automation object.
    IDispatch* dispatch = nullptr;
    const HRESULT result = browser.get_Application(&dispatch);
    if (FAILED(result) || dispatch == nullptr)
      RaiseOleSysError(FAILED(result) ? result : E_POINTER);
    return dispatch;
  } catch (...) {
    DestroyWindow(window);  // deletes self
    throw;
  }
}

std::vector<HWND> BrowserWindow::OpenWindows() {
  std::vector<HWND> handles;
  for (const BrowserWindow* window : Windows()) handles.push_back(window->window_);
  return handles;
}

// DestroyWindow runs the destructor, which shrinks the list, so the loop rereads the last entry
// instead of iterating. The newest window goes first.
void BrowserWindow::CloseAll() {
  while (!Windows().empty()) DestroyWindow(Windows().back()->window_);
}

BrowserWindow::BrowserWindow(HWND window) : window_(window) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Windows().push_back(this);
}

BrowserWindow::~BrowserWindow() {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

LRESULT CALLBACK BrowserWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<BrowserWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // No exception may cross the system's frames back into the message loop.
  try {
    return self->OnMessage(message, wparam, lparam);
  } catch (...) {
    ReportBrowserError(std::current_exception());
    return 0;
  }
}

LRESULT BrowserWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      FitHost();
      return 0;
    case WM_DESTROY:
      // The control goes while its window still exists.
      host_.reset();
      return 0;
    // User data is cleared before the object goes, so a later message would get default handling.
    // The handle is copied out because window_ cannot be read after the delete.
    case WM_NCDESTROY: {
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      const HWND window = window_;
      delete this;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void BrowserWindow::FitHost() {
  // WM_SIZE can arrive before Open has set the host, or after WM_DESTROY has dropped it.
  if (!host_) return;
  RECT client{};
  GetClientRect(window_, &client);
  host_->Resize(client);
}

}  // namespace verbolo::win32
