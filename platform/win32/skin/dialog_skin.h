// The skin on standard dialog boxes and message boxes: the skin's frame with a close button and
// no icon, whose close is the box's Cancel; the form colour as ground; push buttons from the
// skin; no size grip. DialogSkinHook skins every dialog box of this thread as it is activated,
// the way the skin engine meets the boxes the system makes (message boxes, the error report).
#pragma once

#include <windows.h>

#include "platform/common/skin/skin_choice.h"
#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

// The window class of standard dialog boxes.
inline constexpr wchar_t kDialogClass[] = L"#32770";

void SkinDialog(HWND dialog, const SkinLook& look);

// While it lives, every dialog box activated on the thread that made it gets the skin, unless
// the switches leave dialogs alone. One per thread; the look must outlive it.
class DialogSkinHook {
 public:
  DialogSkinHook(const SkinLook& look, const verbolo::skin::SkinSwitches& switches);
  ~DialogSkinHook();
  DialogSkinHook(const DialogSkinHook&) = delete;
  DialogSkinHook& operator=(const DialogSkinHook&) = delete;

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace verbolo::win32::skin
