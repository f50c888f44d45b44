/*
 * Questions windows that may belong to another process, by plain window calls where the system
 * gives the answer and by messages where the window must. Messages go through Ask(), which turns
 * silence into an exception. The system carries WM_GETTEXT's buffer across processes but not the
 * structures of tab control messages, so those are placed in the owner's memory, filled in there
 * and read back.
 */
#include "tests/win32/support/window_probe.h"

#include <commctrl.h>

#include <stdexcept>

namespace verbolo::win32_test {

namespace {
constexpr UINT kAnswerTimeoutMs = 5000;

// Sends with a time limit, so that a hung program fails the test instead of blocking it. The
// return value is the window's own answer; only a missing answer throws, and an answer of 0 is
// passed on.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                           &result)) {
    throw std::runtime_error("The window does not answer message " + std::to_string(message));
  }
  return static_cast<LRESULT>(result);
}
}  // namespace

std::wstring ClassOf(HWND window) {
  // If the class cannot be read, the name stays empty and matches no class.
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TextOf(HWND window) {
  const auto length = static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXT counts the terminator in the buffer size but not in its answer, hence one more here
  // and the cut to copied below. The length asked for first may also be larger than the text
  // really is.
  std::wstring text(length + 1, L'\0');
  const auto copied = static_cast<std::size_t>(
      Ask(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return text;
}

std::string Utf8(const std::wstring& text) {
  // The conversion treats a length of 0 as an error, so empty text returns early. Otherwise the
  // first call measures and the second fills; with an explicit length no terminator is converted
  // or counted.
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

// The reverse of Utf8(), with the same two calls and the same early return for empty text.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      length);
  return wide;
}

std::string Utf8TextOf(HWND window) { return Utf8(TextOf(window)); }

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  // Follows the sibling chain from the top of the Z order downwards.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* class_name) {
  std::vector<HWND> children;
  for (HWND child : ChildrenOf(parent)) {
    if (ClassOf(child) == class_name) children.push_back(child);
  }
  return children;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // Converts the rectangle as two points, from the screen (the null window) to the parent's client
  // area.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

int TabCount(HWND tab_control) {
  return static_cast<int>(Ask(tab_control, TCM_GETITEMCOUNT, 0, 0));
}

// The answer is -1 when no tab is selected.
int SelectedTab(HWND tab_control) {
  return static_cast<int>(Ask(tab_control, TCM_GETCURSEL, 0, 0));
}

// The control changes the rectangle in place, through a pointer that must be valid in its own
// process. So the client area is copied there, adjusted and copied back.
RECT TabDisplayArea(HWND tab_control, HANDLE process) {
  RECT area{};
  GetClientRect(tab_control, &area);
  void* remote = VirtualAllocEx(process, nullptr, sizeof area, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  if (!remote) throw std::runtime_error("Cannot reach the program's memory");
  WriteProcessMemory(process, remote, &area, sizeof area, nullptr);
  // FALSE asks for the display area that belongs to a window rectangle, not the other way round.
  Ask(tab_control, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(remote));
  ReadProcessMemory(process, remote, &area, sizeof area, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return area;
}

std::vector<std::wstring> TabTexts(HWND tab_control, HANDLE process) {
  // A tab control reads and writes the item record in its own process's memory.
  constexpr std::size_t kTextCapacity = 256;
  // One block holds the item record with the text buffer right behind it.
  const std::size_t size = sizeof(TCITEMW) + kTextCapacity * sizeof(wchar_t);
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!remote) throw std::runtime_error("Cannot reach the program's memory");
  std::vector<std::wstring> texts;
  const int count = TabCount(tab_control);
  for (int index = 0; index < count; ++index) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // This address is valid only in the owning process; here it serves just as a target for the
    // memory calls.
    item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TCITEMW));
    item.cchTextMax = static_cast<int>(kTextCapacity);
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    wchar_t empty = L'\0';
    // Clears the former tab's text, so that a tab which supplies none reads as empty.
    WriteProcessMemory(process, item.pszText, &empty, sizeof empty, nullptr);
    Ask(tab_control, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(remote));
    std::wstring text(kTextCapacity, L'\0');
    ReadProcessMemory(process, item.pszText, text.data(), kTextCapacity * sizeof(wchar_t),
                      nullptr);
    text.resize(text.find(L'\0'));
    texts.push_back(text);
  }
  // MEM_RELEASE frees the whole block and requires a size of 0.
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return texts;
}

}  // namespace verbolo::win32_test
