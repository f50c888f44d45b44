#include "platform/error_report.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "platform/common/error_text.h"
#include "platform/common/exceptions.h"
#include "platform/win32/application_window.h"
#include "platform/win32/browser/wide_text.h"
#include "platform/win32/code_module.h"

namespace verbolo {

using verbolo::win32::Widen;

namespace {
int open_boxes = 0;

struct TaskWindows {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectTaskWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TaskWindows*>(data);
  if (window != search.owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
    search.windows.push_back(window);
  }
  return TRUE;
}

// The program's top-level windows that are visible and enabled, made disabled while a box is
// up; the application window, which owns the box, is left to the box itself.
std::vector<HWND> DisableTaskWindows() {
  TaskWindows search{verbolo::win32::ApplicationWindow(), {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectTaskWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.windows) EnableWindow(window, FALSE);
  return search.windows;
}

void EnableTaskWindows(const std::vector<HWND>& windows) {
  for (HWND window : windows) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

// A message box is a dialog of this thread owned by the application window.
BOOL CALLBACK EndErrorBox(HWND window, LPARAM owner) {
  wchar_t class_name[16] = L"";
  GetClassNameW(window, class_name, 16);
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) &&
      lstrcmpW(class_name, L"#32770") == 0) {
    EndDialog(window, IDOK);
  }
  return TRUE;
}
}  // namespace

void ShowModalErrorBox(const std::string& caption, const std::string& text) {
  HWND was_active = GetActiveWindow();
  HWND had_focus = GetFocus();
  const std::vector<HWND> disabled = DisableTaskWindows();
  ++open_boxes;
  MessageBoxW(verbolo::win32::ApplicationWindow(), Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONSTOP);
  --open_boxes;
  EnableTaskWindows(disabled);
  // The window that was active, and the keyboard focus in it, come back.
  if (was_active && IsWindow(was_active)) SetActiveWindow(was_active);
  if (had_focus && IsWindow(had_focus)) SetFocus(had_focus);
}

void CloseAllErrorBoxes() {
  if (open_boxes == 0) return;
  EnumThreadWindows(GetCurrentThreadId(), &EndErrorBox,
                    reinterpret_cast<LPARAM>(verbolo::win32::ApplicationWindow()));
}

int ReportStartUpFailure(const std::exception& E) {
  const void* address = nullptr;
  if (const auto* own = dynamic_cast<const Exception*>(&E)) address = own->RaiseAddress();
  const win32::CodeLocation where = win32::LocateCode(address);
  const std::string text =
      LastChanceReportText(ExceptionClassName(E), where.module_name, where.offset, E.what());
  // For whoever started the program from a console, and for its logs.
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  MessageBoxW(nullptr, Widen(text).c_str(), L"Application Error",
              MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  return 1;
}

}  // namespace verbolo
