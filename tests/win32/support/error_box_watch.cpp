/*
 * Catches message boxes from within the thread that shows them. The constructor starts a 50 ms
 * thread timer, which the box's own modal loop dispatches; each tick looks for a visible dialog,
 * records it, calls inspect and then posts OK. Create and destroy the watch on the thread that
 * shows the boxes.
 */
#include "tests/win32/support/error_box_watch.h"

#include "tests/win32/support/window_probe.h"

namespace verbolo::win32_test {
namespace {
// A timer procedure gets no user pointer, so Tick finds its watch here; only one watch can be
// active at a time.
ErrorBoxWatch* active_watch = nullptr;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  if (ClassOf(window) == L"#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The box's icon is a static window showing the system's stop icon.
BOOL CALLBACK FindStopIcon(HWND child, LPARAM found) {
  // The static's type is a number in the low style bits, not a flag, hence the mask. System icons
  // are shared, so equal handles mean the same icon.
  if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
      reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
          LoadIconW(nullptr, IDI_HAND)) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}
}  // namespace

ErrorBoxWatch::ErrorBoxWatch(HWND watched_window, std::function<void(HWND)> inspect)
    : watched_window_(watched_window), inspect_(std::move(inspect)) {
  active_watch = this;
  timer_ = SetTimer(nullptr, 0, 50, &Tick);
}

ErrorBoxWatch::~ErrorBoxWatch() {
  KillTimer(nullptr, timer_);
  active_watch = nullptr;
}

void CALLBACK ErrorBoxWatch::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (active_watch) active_watch->Look();
}

void ErrorBoxWatch::Look() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  SeenErrorBox seen;
  seen.caption = Utf8TextOf(box);
  wchar_t text[1024] = L"";
  // A message box's text is the static with the id 0xFFFF.
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  seen.text = Utf8(text);
  seen.owner = GetWindow(box, GW_OWNER);
  EnumChildWindows(box, &FindStopIcon, reinterpret_cast<LPARAM>(&seen.shows_stop_icon));
  if (watched_window_) seen.watched_window_enabled = IsWindowEnabled(watched_window_) != FALSE;
  seen_.push_back(seen);
  if (inspect_) inspect_(box);
  // Posted, not sent, so that Look returns before the box handles its OK.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace verbolo::win32_test
