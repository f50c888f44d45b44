#include "platform/window_tree.h"

#include <windows.h>

bool IsChild(WindowHandle parent, WindowHandle window) {
  // The system's own test: window lies inside parent through a chain of child windows; a
  // pop-up or top-level window the control opens is outside it, and so is parent itself.
  return parent && window && parent != window &&
         ::IsChild(static_cast<HWND>(parent), static_cast<HWND>(window));
}
