// A DLL that a test hooks into the program under test (WH_GETMESSAGE on its GUI thread), as an
// automation tool does: it records each right-button message the thread takes from its queue
// and, by subclassing the message's target window at that moment, whether the message then
// reaches the window's procedure. So a test sees from outside what the program's loop drops.
// It uses nothing but the system, so that the DLL needs no runtime beside it.
#include <windows.h>

#include "tests/win32/support/right_button_log.h"

namespace {
using verbolo::win32_test::RightButtonEntry;
using verbolo::win32_test::RightButtonLog;
using verbolo::win32_test::RightButtonStep;

constexpr wchar_t kOriginalProcedure[] = L"VerboloRightButtonSpy.Original";

RightButtonLog* log_block = nullptr;

bool IsRightButton(UINT message) {
  return message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
}

RightButtonLog* Log() {
  if (!log_block) {
    HANDLE mapping =
        OpenFileMappingW(FILE_MAP_WRITE, FALSE, verbolo::win32_test::kRightButtonLogName);
    if (!mapping) return nullptr;
    log_block = static_cast<RightButtonLog*>(
        MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(RightButtonLog)));
    CloseHandle(mapping);  // the view keeps the block
  }
  return log_block;
}

void Record(RightButtonStep step, UINT message, HWND target) {
  RightButtonLog* log = Log();
  if (!log) return;
  const LONG index = InterlockedIncrement(&log->count) - 1;
  if (index >= RightButtonLog::kCapacity) return;
  log->entries[index] =
      RightButtonEntry{step, message, static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(target))};
  InterlockedExchange(&log->ready[index], 1);
}

LRESULT CALLBACK Spying(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcedure));
  if (IsRightButton(message)) Record(RightButtonStep::ReachedWindow, message, window);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(window, kOriginalProcedure);
  }
  return CallWindowProcW(original, window, message, wParam, lParam);
}

void Watch(HWND window) {
  if (!window || GetPropW(window, kOriginalProcedure)) return;
  const LONG_PTR original =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spying));
  SetPropW(window, kOriginalProcedure, reinterpret_cast<HANDLE>(original));
}
}  // namespace

// Called by the system when the hooked thread takes a message from its queue (PM_REMOVE) or
// looks at one; before the thread's loop sees it.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    RightButtonHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (IsRightButton(message.message)) {
      Record(RightButtonStep::TakenFromQueue, message.message, message.hwnd);
      Watch(message.hwnd);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
