/*
 * Clicks by placing the pointer and then queuing button presses through SendInput; both public
 * functions only choose the point, button and count.
 */
#include "tests/win32/support/mouse_input.h"

#include <vector>

namespace verbolo::win32_test {

namespace {
void Click(POINT screen, DWORD down, DWORD up, int count) {
  // The button events carry no position and land wherever the pointer is, so it has to move first.
  SetCursorPos(screen.x, screen.y);
  std::vector<INPUT> inputs;
  for (int click = 0; click < count; ++click) {
    for (DWORD flag : {down, up}) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flag;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}
}  // namespace

void RightClickInside(HWND window, bool double_click) {
  RECT rect{};
  GetWindowRect(window, &rect);
  Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, MOUSEEVENTF_RIGHTDOWN,
        MOUSEEVENTF_RIGHTUP, double_click ? 2 : 1);
}

void LeftClickAt(POINT screen, int count) {
  Click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, count);
}

}  // namespace verbolo::win32_test
