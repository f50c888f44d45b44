#include "platform/win32/skin/dialog_skin.h"

#include <stdexcept>
#include <string>

#include "platform/win32/skin/skinned_controls.h"
#include "platform/win32/skin/skinned_frame.h"

namespace verbolo::win32::skin {

namespace {

struct HookTarget {
  const SkinLook* look = nullptr;
  WindowSkinHook::FrameChoice frame_for;
  HHOOK hook = nullptr;
};
// The hook of this thread; a CBT hook has no place for data of its own.
thread_local HookTarget t_hook;

void SkinActivated(HWND window) {
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD || HasSkinnedFrame(window)) return;
  const auto style = t_hook.frame_for(window);
  if (!style) return;
  if (style->kind == verbolo::skin::SkinnedKind::Dialog) {
    SkinDialog(window, *t_hook.look);
  } else {
    AttachSkinnedFrame(window, *style, *t_hook.look);
  }
}

// A window that cannot wear the skin keeps the system's look rather than being lost; the
// debugger's output says why.
void SkinWithoutFailing(HWND window) {
  try {
    SkinActivated(window);
  } catch (const std::exception& error) {
    ReportDrawingFailure("A window", error);
  }
}

LRESULT CALLBACK ActivationHook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && t_hook.look) SkinWithoutFailing(reinterpret_cast<HWND>(wparam));
  return CallNextHookEx(t_hook.hook, code, wparam, lparam);
}

BOOL CALLBACK SkinIfVisible(HWND window, LPARAM) {
  if (IsWindowVisible(window)) SkinWithoutFailing(window);
  return TRUE;
}

}  // namespace

bool IsDialogBox(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpW(name, kDialogClass) == 0;
}

void SkinDialog(HWND dialog, const SkinLook& look) {
  // The frame of a dialog box, whatever the switches: the caller has chosen to skin it.
  const auto style = verbolo::skin::FrameFor(verbolo::skin::WindowKind::Dialog, 0, false,
                                             verbolo::skin::SkinSwitches{.disabled_tag = -1});
  AttachSkinnedFrame(dialog, *style, look);
  SkinPushButtonsOf(dialog, look);
  InvalidateRect(dialog, nullptr, TRUE);
}

void ReleaseSkinnedWindow(HWND window) {
  UnskinPushButtonsOf(window);
  DetachSkinnedFrame(window);
}

std::optional<verbolo::skin::FrameStyle> DialogFrameFor(
    HWND window, const verbolo::skin::SkinSwitches& switches) {
  if (!IsDialogBox(window)) return std::nullopt;
  // A dialog box the system makes carries no tag of ours: 0, as any component's by default.
  return verbolo::skin::FrameFor(verbolo::skin::WindowKind::Dialog, 0, false, switches);
}

WindowSkinHook::WindowSkinHook(const SkinLook& look, FrameChoice frame_for) {
  if (t_hook.hook) throw std::logic_error("This thread's windows are skinned already");
  if (!frame_for) throw std::invalid_argument("The window hook needs a choice of frame");
  hook_ = SetWindowsHookExW(WH_CBT, ActivationHook, nullptr, GetCurrentThreadId());
  if (!hook_) {
    throw std::runtime_error("The windows' activation hook cannot be set: error " +
                             std::to_string(GetLastError()));
  }
  t_hook = {&look, std::move(frame_for), hook_};
}

void WindowSkinHook::UseLook(const SkinLook& look) { t_hook.look = &look; }

void WindowSkinHook::SkinOpenWindows() {
  EnumThreadWindows(GetCurrentThreadId(), &SkinIfVisible, 0);
}

WindowSkinHook::~WindowSkinHook() {
  UnhookWindowsHookEx(hook_);
  t_hook = {};
}

}  // namespace verbolo::win32::skin
