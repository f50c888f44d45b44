// The built verbolo.exe started as a user starts it, in a process of its own, and its windows
// found: the main window (class VerboloForm) and the application window that owns it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace verbolo::win32_test {

// Where the program under test is, as a Windows path; and the build of it whose skin container
// is cut short.
std::wstring ProgramPath();
std::wstring BrokenSkinProgramPath();
// A path on the build machine as a Windows path (Wine shows the machine's root as drive Z).
std::wstring WindowsPath(const char* unix_path);

class ProgramProcess {
 public:
  // Starts the program (by default the one under test) with the given start-up show command
  // (none: as from a plain start) and arguments after its name on the command line.
  explicit ProgramProcess(std::optional<WORD> show_command = std::nullopt,
                          const std::wstring& path = ProgramPath(),
                          const std::wstring& arguments = {});
  // Ends the program if a test left it running.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Waits until the program's main window exists and is visible (or, started minimised, until
  // the application window is); throws std::runtime_error after timeout_ms.
  HWND WaitForMainWindow(DWORD timeout_ms = 60000);
  HWND WaitForApplicationWindow(DWORD timeout_ms = 60000);
  // A visible message box of the program's (a dialog of class #32770).
  HWND WaitForMessageBox(DWORD timeout_ms = 60000);
  // Whether the program has a visible top-level window of that class now.
  bool HasVisibleWindow(const wchar_t* class_name) const {
    return FindWindowOfClass(class_name, true) != nullptr;
  }

  // Waits for the process to end; its exit code, or nothing when it is still running.
  std::optional<DWORD> WaitForExit(DWORD timeout_ms = 30000);

  HANDLE Handle() const { return process_.hProcess; }
  DWORD Id() const { return process_.dwProcessId; }

 private:
  HWND FindWindowOfClass(const wchar_t* class_name, bool visible) const;
  // The program's first visible window of the class; throws, naming what, after the timeout.
  HWND WaitForWindowOfClass(const wchar_t* class_name, DWORD timeout_ms, const char* what) const;

  PROCESS_INFORMATION process_{};
};

}  // namespace verbolo::win32_test
