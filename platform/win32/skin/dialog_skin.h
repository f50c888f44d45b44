// The skin on the windows a skinned program opens besides its forms: standard dialog boxes and
// message boxes get the skin's frame with a close button and no icon, whose close is the box's
// Cancel, the form colour as ground, push buttons from the skin and no size grip. A
// WindowSkinHook meets every top-level window of its thread as the window is activated (the
// only moment the system tells a thread of the boxes it makes itself, the error report among
// them) and asks its owner which frame, if any, the window is to wear.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/common/skin/skin_choice.h"
#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

// The window class of standard dialog boxes.
inline constexpr wchar_t kDialogClass[] = L"#32770";

bool IsDialogBox(HWND window);
void SkinDialog(HWND dialog, const SkinLook& look);
// Gives a window that wears the skin's frame (a skinned dialog box's push buttons too) the
// system's look back.
void ReleaseSkinnedWindow(HWND window);

// The frame a standard dialog box gets under the switches; nothing for any other window.
std::optional<verbolo::skin::FrameStyle> DialogFrameFor(
    HWND window, const verbolo::skin::SkinSwitches& switches);

// While it lives, each top-level window activated on the thread that made it, not yet wearing
// the skin, gets the frame that frame_for gives it (a dialog frame makes it a skinned dialog
// box); nothing leaves the window as it is. One per thread; the look must outlive it.
class WindowSkinHook {
 public:
  using FrameChoice = std::function<std::optional<verbolo::skin::FrameStyle>(HWND)>;
  WindowSkinHook(const SkinLook& look, FrameChoice frame_for);
  ~WindowSkinHook();
  // The look the windows skinned from now on wear; it must outlive them.
  void UseLook(const SkinLook& look);
  // Meets every visible top-level window of the thread now as if it were being activated.
  void SkinOpenWindows();
  WindowSkinHook(const WindowSkinHook&) = delete;
  WindowSkinHook& operator=(const WindowSkinHook&) = delete;

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace verbolo::win32::skin
