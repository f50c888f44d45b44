// Reading another process's windows as a screen reader or an automation tool does: texts by
// WM_GETTEXT, classes, places, children in creation order, and the tabs of a tab control
// (whose item texts are read through memory in the owning process).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace verbolo::win32_test {

std::wstring ClassOf(HWND window);
// The window's text as the window itself answers WM_GETTEXT.
std::wstring TextOf(HWND window);
// UTF-8, to compare with the program's tables.
std::string Utf8TextOf(HWND window);
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// The direct children of parent, oldest first.
std::vector<HWND> ChildrenOf(HWND parent);
// The children of parent of the given class, oldest first.
std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* class_name);
// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
int Width(const RECT& rect);
int Height(const RECT& rect);

// The tab texts of a tab control owned by process (a handle with memory access).
std::vector<std::wstring> TabTexts(HWND tab_control, HANDLE process);
// The tab control's display area (below its tabs), in its client coordinates.
RECT TabDisplayArea(HWND tab_control, HANDLE process);
int TabCount(HWND tab_control);
int SelectedTab(HWND tab_control);

// Waits, pumping nothing, until condition holds or timeout_ms pass; true when it held.
template <class Condition>
bool WaitFor(Condition condition, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeout_ms) return false;
    Sleep(20);
  }
  return true;
}

}  // namespace verbolo::win32_test
