/*
 * Keeps a shared record and a message hook alive for as long as a watch object exists, and drives
 * the pointer through xdotool. The constructor goes from record to DLL to hook, and the destructor
 * takes them down in reverse. In between, the hooked thread fills the record while Events() and
 * Clear() work on this process's own view of it.
 */
#include "tests/win32/support/right_button_watch.h"

#include <algorithm>
#include <stdexcept>

#include "tests/win32/support/program_process.h"
#include "tests/win32/support/window_probe.h"

namespace verbolo::win32_test {

RightButtonWatch::RightButtonWatch(DWORD thread) {
  // INVALID_HANDLE_VALUE asks for a block backed by the paging file, which starts zeroed: count
  // and all ready flags are 0 without further setup.
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                sizeof(RightButtonLog), kRightButtonLogName);
  if (!mapping_) throw std::runtime_error("The right-button record cannot be made");
  log_ = static_cast<RightButtonLog*>(
      MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(RightButtonLog)));
  const std::wstring path = WindowsPath(VERBOLO_RIGHT_BUTTON_SPY_UNIX_PATH);
  spy_ = LoadLibraryW(path.c_str());
  if (!log_ || !spy_) {
    throw std::runtime_error("The right-button spy cannot be loaded from " + Utf8(path));
  }
  // The export is a hook procedure; GetProcAddress knows only a generic type.
  const auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(spy_, kRightButtonHookName)));
  // A hook on another process's thread must live in a DLL, so the module handle goes along with
  // the procedure's address.
  hook_ = hook ? SetWindowsHookExW(WH_GETMESSAGE, hook, spy_, thread) : nullptr;
  if (!hook_) {
    throw std::runtime_error("The right-button spy cannot hook the program: error " +
                             std::to_string(GetLastError()));
  }
}

RightButtonWatch::~RightButtonWatch() {
  // The hook goes first, while the DLL holding its procedure is still loaded here.
  if (hook_) UnhookWindowsHookEx(hook_);
  if (spy_) FreeLibrary(spy_);
  if (log_) UnmapViewOfFile(log_);
  if (mapping_) CloseHandle(mapping_);
}

std::vector<RightButtonEvent> RightButtonWatch::Events() const {
  std::vector<RightButtonEvent> events;
  // The spy raises count before it checks for room, so count can pass the capacity: at 515, only
  // 512 entries exist.
  const LONG count = std::min<LONG>(LONG{log_->count}, RightButtonLog::kCapacity);
  // An entry that is claimed but not yet ready ends the list, so events come back without gaps.
  for (LONG i = 0; i < count && log_->ready[i]; ++i) {
    const RightButtonEntry& entry = log_->entries[i];
    events.push_back(
        {entry.step, entry.message, reinterpret_cast<HWND>(static_cast<ULONG_PTR>(entry.target))});
  }
  return events;
}

// The entries themselves stay; with its flag wiped, an old one cannot pass for new when its slot
// is claimed again.
void RightButtonWatch::Clear() {
  // The program's thread only writes while it handles a click; a test clears between clicks.
  ZeroMemory(const_cast<LONG*>(log_->ready), sizeof log_->ready);
  InterlockedExchange(&log_->count, 0);
}

void RunXdotool(const std::string& arguments) {
  // CreateProcessW may write into the command line, so it needs this modifiable buffer.
  std::wstring command_line = Wide(VERBOLO_XDOTOOL_UNIX_PATH " " + arguments);
  STARTUPINFOW start_up{};
  start_up.cb = sizeof start_up;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &start_up, &process)) {
    throw std::runtime_error("Cannot start xdotool: error " + std::to_string(GetLastError()));
  }
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
}

void XRightClickInside(HWND window, bool double_click) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
  // The X server takes the move and the clicks in order; no --sync: xdotool 3.2016 waits for
  // a motion that never comes when the pointer is there already.
  RunXdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click" +
             (double_click ? " --repeat 2 --delay 100" : "") + " 3");
}

}  // namespace verbolo::win32_test
