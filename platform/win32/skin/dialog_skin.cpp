#include "platform/win32/skin/dialog_skin.h"

#include <stdexcept>

#include "platform/win32/skin/skinned_controls.h"
#include "platform/win32/skin/skinned_frame.h"

namespace verbolo::win32::skin {

namespace {

struct HookTarget {
  const SkinLook* look = nullptr;
  verbolo::skin::SkinSwitches switches;
  HHOOK hook = nullptr;
};
// The hook of this thread; a CBT hook has no place for data of its own.
thread_local HookTarget t_hook;

bool IsDialogBox(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpW(name, kDialogClass) == 0;
}

LRESULT CALLBACK ActivationHook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && t_hook.look) {
    auto window = reinterpret_cast<HWND>(wparam);
    if (IsDialogBox(window) && !HasSkinnedFrame(window)) {
      // A dialog box the system makes carries no tag of ours: 0, as any component's by default.
      const auto style =
          verbolo::skin::FrameFor(verbolo::skin::WindowKind::Dialog, 0, false, t_hook.switches);
      // A failure to skin one box leaves it in the system's look rather than losing it.
      try {
        if (style) SkinDialog(window, *t_hook.look);
      } catch (const std::exception&) {
        OutputDebugStringA("A dialog box could not be skinned; it keeps the system's look\n");
      }
    }
  }
  return CallNextHookEx(t_hook.hook, code, wparam, lparam);
}

}  // namespace

void SkinDialog(HWND dialog, const SkinLook& look) {
  // The frame of a dialog box, whatever the switches: the caller has chosen to skin it.
  const auto style = verbolo::skin::FrameFor(verbolo::skin::WindowKind::Dialog, 0, false,
                                             verbolo::skin::SkinSwitches{.disabled_tag = -1});
  AttachSkinnedFrame(dialog, *style, look);
  SkinPushButtonsOf(dialog, look);
  InvalidateRect(dialog, nullptr, TRUE);
}

DialogSkinHook::DialogSkinHook(const SkinLook& look, const verbolo::skin::SkinSwitches& switches) {
  if (t_hook.hook) throw std::logic_error("This thread's dialog boxes are skinned already");
  hook_ = SetWindowsHookExW(WH_CBT, ActivationHook, nullptr, GetCurrentThreadId());
  if (!hook_) {
    throw std::runtime_error("The dialog boxes' hook cannot be set: error " +
                             std::to_string(GetLastError()));
  }
  t_hook = {&look, switches, hook_};
}

DialogSkinHook::~DialogSkinHook() {
  UnhookWindowsHookEx(hook_);
  t_hook = {};
}

}  // namespace verbolo::win32::skin
