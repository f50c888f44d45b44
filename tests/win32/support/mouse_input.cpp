#include "tests/win32/support/mouse_input.h"

#include <vector>

namespace verbolo::win32_test {

void RightClickInside(HWND window, bool double_click) {
  RECT rect{};
  GetWindowRect(window, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  std::vector<INPUT> inputs;
  for (int click = 0; click < (double_click ? 2 : 1); ++click) {
    for (DWORD flag : {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flag;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace verbolo::win32_test
