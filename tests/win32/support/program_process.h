// The built verbolo.exe started as a user starts it, in a process of its own, and its windows
// found: the main window (class VerboloForm) and the application window that owns it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace verbolo::win32_test {

class ProgramProcess {
 public:
  // Starts the program with the given start-up show command (none: as from a plain start).
  explicit ProgramProcess(std::optional<WORD> show_command = std::nullopt);
  // Ends the program if a test left it running.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Waits until the program's main window exists and is visible (or, started minimised, until
  // the application window is); throws std::runtime_error after timeout_ms.
  HWND WaitForMainWindow(DWORD timeout_ms = 60000);
  HWND WaitForApplicationWindow(DWORD timeout_ms = 60000);

  // Waits for the process to end; its exit code, or nothing when it is still running.
  std::optional<DWORD> WaitForExit(DWORD timeout_ms = 30000);

  HANDLE Handle() const { return process_.hProcess; }
  DWORD Id() const { return process_.dwProcessId; }

 private:
  HWND FindWindowOfClass(const wchar_t* class_name, bool visible) const;

  PROCESS_INFORMATION process_{};
};

// Where the program under test is, as a Windows path.
std::wstring ProgramPath();

}  // namespace verbolo::win32_test
