/*
 * Sends key chords through the system's input queue and handles the foreground and focus they
 * depend on. Keys go to whichever window has the focus, so call BringToFront before PressChord.
 */
#include "tests/win32/support/keyboard_input.h"

#include <vector>

#include "tests/win32/support/window_probe.h"

namespace verbolo::win32_test {

void PressChord(std::initializer_list<WORD> virtual_keys) {
  std::vector<INPUT> inputs;
  auto key = [&inputs](WORD virtual_key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD virtual_key : virtual_keys) key(virtual_key, false);
  for (auto it = std::rbegin(virtual_keys); it != std::rend(virtual_keys); ++it) key(*it, true);
  // One call for the whole chord keeps other input from slipping in between its keys.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool BringToFront(HWND window) {
  SetForegroundWindow(window);
  return WaitFor([window] { return GetForegroundWindow() == window; }, 5000);
}

// Null when no window of that thread has the focus.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

}  // namespace verbolo::win32_test
