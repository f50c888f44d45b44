/*
 * Creates the backend's windows and routes the messages of the peer classes to C++ objects.
 * CreatePeerWindow registers the class if needed and passes the peer as the creation parameter;
 * the shared window procedure stores that pointer in the window's user data and forwards messages
 * once the peer's Window() is this window. ForgetPeer cuts the link again. Windows of system
 * classes get no peer pointer and keep their own procedures.
 */
#include "platform/win32/window_classes.h"

#include <set>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "platform/win32/control_peer.h"

namespace verbolo::win32 {
namespace {

LRESULT CALLBACK PeerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Still null for a message that comes before WM_NCCREATE, such as a top-level window's first
  // WM_GETMINMAXINFO.
  auto* peer = reinterpret_cast<TControl::Peer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The messages of the window's creation get the default handling: the peer takes the window
  // once it exists.
  if (!peer || peer->Window() != window) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return peer->WindowProc(message, wParam, lParam);
  } catch (...) {
    ReportHandlerException();
    return 0;
  }
}

void RegisterPeerClass(const wchar_t* class_name) {
  static std::set<std::wstring> registered;
  if (registered.count(class_name)) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = &PeerWindowProcedure;
  window_class.hInstance = ModuleInstance();
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = class_name;
  if (!RegisterClassExW(&window_class)) {
    throw std::runtime_error("Cannot register a window class: error " +
                             std::to_string(GetLastError()));
  }
  // Noted only after success, so a failed registration is tried again at the next window of the
  // class.
  registered.insert(class_name);
}

HWND Checked(HWND window, const wchar_t* class_name) {
  if (window) return window;
  // Read before the string work below, which could change it.
  const DWORD error = GetLastError();
  std::string name;
  for (const wchar_t* c = class_name; *c; ++c) name += static_cast<char>(*c);
  throw std::runtime_error("Cannot create a window of class " + name + ": error " +
                           std::to_string(error));
}

}  // namespace

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

HWND CreatePeerWindow(TControl::Peer& peer, const wchar_t* class_name, DWORD ex_style,
                      DWORD style, const wchar_t* text, int left, int top, int width, int height,
                      HWND parent) {
  RegisterPeerClass(class_name);
  return Checked(CreateWindowExW(ex_style, class_name, text, style, left, top, width, height,
                                 parent, nullptr, ModuleInstance(), &peer),
                 class_name);
}

HWND CreateSystemWindow(const wchar_t* class_name, DWORD ex_style, DWORD style,
                        const wchar_t* text, int left, int top, int width, int height,
                        HWND parent) {
  return Checked(CreateWindowExW(ex_style, class_name, text, style, left, top, width, height,
                                 parent, nullptr, ModuleInstance(), nullptr),
                 class_name);
}

// With the slot at zero PeerWindowProcedure takes its default branch; a window outliving its peer
// would otherwise call into a destroyed object.
void ForgetPeer(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

void ReportHandlerException() {
  // While Application is null the exception is dropped without a report.
  if (Application) Application->HandleException(Application);
}

}  // namespace verbolo::win32
