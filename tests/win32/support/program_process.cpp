/*
 * Starts the program under test as a separate process and observes it from outside, through its
 * windows and exit code. The constructor launches it, the WaitFor functions poll for a visible
 * top-level window of a given class, and the destructor ends the process if it is still running.
 */
#include "tests/win32/support/program_process.h"

#include <stdexcept>
#include <string>

#include "tests/win32/support/window_probe.h"

namespace verbolo::win32_test {

// The build names a program by its path on the build machine, which Wine shows as drive Z.
std::wstring WindowsPath(const char* unix_path) {
  // For example, /build/app.exe becomes Z:\build\app.exe.
  std::wstring path = L"Z:" + Wide(unix_path);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

std::wstring ProgramPath() { return WindowsPath(VERBOLO_PROGRAM_UNIX_PATH); }
std::wstring BrokenSkinProgramPath() { return WindowsPath(VERBOLO_BROKEN_SKIN_PROGRAM_UNIX_PATH); }

ProgramProcess::ProgramProcess(std::optional<WORD> show_command, const std::wstring& path,
                               const std::wstring& arguments) {
  STARTUPINFOW start_up{};
  start_up.cb = sizeof start_up;
  if (show_command) {
    start_up.dwFlags = STARTF_USESHOWWINDOW;
    start_up.wShowWindow = *show_command;
  }
  // The quotes keep a path with spaces in one piece as the first argument. CreateProcessW may
  // write to this buffer, so it has to be a modifiable string.
  std::wstring command_line = L"\"" + path + L"\"";
  if (!arguments.empty()) command_line += L" " + arguments;
  if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &start_up, &process_)) {
    throw std::runtime_error("Cannot start " + Utf8(path) + ": error " +
                             std::to_string(GetLastError()));
  }
}

ProgramProcess::~ProgramProcess() {
  // A zero timeout only asks whether the process is still running. TerminateProcess returns before
  // the process is gone, so the second wait gives it up to 10 seconds to end.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 10000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

namespace {
struct WindowSearch {
  DWORD process;
  const wchar_t* class_name;
  bool visible;
  HWND found;
};

BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // TRUE continues the enumeration; FALSE, at the first match, ends it.
  if (process != search.process || ClassOf(window) != search.class_name) return TRUE;
  if (search.visible && !IsWindowVisible(window)) return TRUE;
  search.found = window;
  return FALSE;
}
}  // namespace

// Returns null when nothing matches; with visible false, hidden windows count too.
HWND ProgramProcess::FindWindowOfClass(const wchar_t* class_name, bool visible) const {
  WindowSearch search{process_.dwProcessId, class_name, visible, nullptr};
  EnumWindows(&MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ProgramProcess::WaitForWindowOfClass(const wchar_t* class_name, DWORD timeout_ms,
                                          const char* what) const {
  HWND found = nullptr;
  // The condition stores each result in found, so the handle that ended the wait is the one
  // returned.
  if (!WaitFor([&] { return (found = FindWindowOfClass(class_name, true)) != nullptr; },
               timeout_ms)) {
    throw std::runtime_error(std::string("The program showed no ") + what);
  }
  return found;
}

HWND ProgramProcess::WaitForMainWindow(DWORD timeout_ms) {
  return WaitForWindowOfClass(L"VerboloForm", timeout_ms, "main window");
}

HWND ProgramProcess::WaitForApplicationWindow(DWORD timeout_ms) {
  return WaitForWindowOfClass(L"VerboloApplication", timeout_ms, "application window");
}

HWND ProgramProcess::WaitForMessageBox(DWORD timeout_ms) {
  return WaitForWindowOfClass(L"#32770", timeout_ms, "message box");
}

std::optional<DWORD> ProgramProcess::WaitForExit(DWORD timeout_ms) {
  // No value means the program was still running at the timeout; it is left running, and the
  // destructor ends it.
  if (WaitForSingleObject(process_.hProcess, timeout_ms) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

}  // namespace verbolo::win32_test
