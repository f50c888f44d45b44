#include "platform/win32/application_window.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/win32/browser/module_file_name.h"
#include "platform/win32/browser/wide_text.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/window_classes.h"

namespace verbolo::win32 {
namespace {
constexpr wchar_t kApplicationWindowClass[] = L"VerboloApplication";
HWND application_window = nullptr;
// The windows hidden while the application is minimised, shown again when it is restored.
std::vector<HWND> hidden_while_minimized;

BOOL CALLBACK CollectOwnedWindow(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window)) {
    hidden_while_minimized.push_back(window);
  }
  return TRUE;
}

void ShowHiddenWindows() {
  const std::vector<HWND> windows = std::move(hidden_while_minimized);
  hidden_while_minimized.clear();
  for (HWND window : windows) {
    if (IsWindow(window)) ShowWindow(window, SW_SHOW);
  }
}

HWND MainFormWindow() {
  TForm* main_form = Application ? Application->MainForm() : nullptr;
  return main_form ? main_form->GetPeer().Window() : nullptr;
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Close on the taskbar button closes the main form, which ends the program.
      if (HWND main = MainFormWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETFOCUS:
      // Activated from its taskbar button, the application passes the activation on to the
      // main form, unless that is disabled under an error report.
      if (HWND main = MainFormWindow(); main && IsWindowVisible(main) && IsWindowEnabled(main)) {
        SetActiveWindow(main);
      }
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED) ShowHiddenWindows();
      break;
    case WM_QUERYENDSESSION:
      // Nothing asks the user first: the program agrees to end.
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: the program's one shut-down runs from here, then the process exits
      // with code 0. An end that was cancelled changes nothing.
      if (wParam && Application) Application->EndSession();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ApplicationWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  try {
    return Handle(window, message, wParam, lParam);
  } catch (...) {
    ReportHandlerException();
    return 0;
  }
}

}  // namespace

HWND ApplicationWindow() {
  if (application_window) return application_window;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &ApplicationWindowProcedure;
  window_class.hInstance = ModuleInstance();
  window_class.hIcon = static_cast<HICON>(LoadImageW(ModuleInstance(), L"MAINICON", IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXICON),
                                                     GetSystemMetrics(SM_CYICON), LR_SHARED));
  window_class.hIconSm = static_cast<HICON>(LoadImageW(
      ModuleInstance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  window_class.lpszClassName = kApplicationWindowClass;
  if (!RegisterClassExW(&window_class)) {
    throw std::runtime_error("Cannot register the application window's class: error " +
                             std::to_string(GetLastError()));
  }
  // A caption, a window menu and a minimise button, as a taskbar button needs, at zero size in
  // the middle of the screen.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
  application_window = CreateWindowExW(
      0, kApplicationWindowClass, Widen(ExecutableBaseName()).c_str(),
      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, left, top, 0, 0,
      nullptr, nullptr, ModuleInstance(), nullptr);
  if (!application_window) {
    throw std::runtime_error("Cannot create the application window: error " +
                             std::to_string(GetLastError()));
  }
  return application_window;
}

void ShowApplicationWindow() { ShowWindow(ApplicationWindow(), SW_SHOWNOACTIVATE); }

void MinimizeApplication(bool activate) {
  HWND window = ApplicationWindow();
  if (IsIconic(window)) return;
  EnumThreadWindows(GetCurrentThreadId(), &CollectOwnedWindow, reinterpret_cast<LPARAM>(window));
  for (HWND owned : hidden_while_minimized) ShowWindow(owned, SW_HIDE);
  ShowWindow(window, activate ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
}

void ShowWhenRestored(HWND window) { hidden_while_minimized.push_back(window); }

std::string ExecutableBaseName() {
  std::wstring name = ModuleFileName(nullptr);
  if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos) name.erase(dot);
  return Narrow(name);
}

void DestroyApplicationWindow() {
  if (!application_window) return;
  DestroyWindow(application_window);
  application_window = nullptr;
}

}  // namespace verbolo::win32
