// Starts the built verbolo.exe as a user starts it, brings its about page to the front with the
// keyboard (Ctrl+Shift+Tab twice from the page in front at start), waits until the window's
// picture is drawn and still, and writes the screen's pixels of the main window's outer
// rectangle to a 24-bit bitmap file; the program on the build machine compares it with the
// Linux program's window (main_window_picture_test.cpp). Every request the program makes goes
// to a loopback proxy of this process's. Usage: main_window_shot <bitmap file, as a path on the
// build machine>; the system colours go beside it (<file>.colors). Exit code 0 when the picture is written and the program closed cleanly.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/win32/browser_probe_proxy.h"
#include "tests/win32/support/keyboard_input.h"
#include "tests/win32/support/program_process.h"
#include "tests/win32/support/screenshot.h"
#include "tests/win32/support/window_probe.h"
#include "ui/main_window/page_table.h"

namespace {

using namespace verbolo::win32_test;

constexpr DWORD kWaitMs = 15000;

// The system colours the picture was drawn with, for the Linux side to draw with the same:
// a line "index red green blue" for each of the system's colour indices.
void SaveSystemColors(const std::string& path) {
  std::ofstream out(path);
  for (int index = 0; index <= COLOR_MENUBAR; ++index) {
    const COLORREF c = GetSysColor(index);
    out << index << ' ' << int(GetRValue(c)) << ' ' << int(GetGValue(c)) << ' ' << int(GetBValue(c))
        << '\n';
  }
  if (!out.flush()) throw std::runtime_error("Cannot write the system colours to " + path);
}

struct WindowByText {
  std::wstring text;
  HWND found = nullptr;
};

BOOL CALLBACK MatchText(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowByText*>(data);
  if (ClassOf(window) == L"VerboloTabSheet" && TextOf(window) == search.text) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// The page that carries the page table's last caption: the about page.
HWND AboutPageOf(HWND form) {
  WindowByText search{Wide(std::string(verbolo::kPageTable.back().caption))};
  EnumChildWindows(form, &MatchText, reinterpret_cast<LPARAM>(&search));
  if (!search.found) throw std::runtime_error("The main window has no about page");
  return search.found;
}

// The window's picture once two shots a while apart show the same.
Screenshot StillPicture(HWND form) {
  const DWORD start = GetTickCount();
  RECT outer{};
  GetWindowRect(form, &outer);
  Screenshot last(outer);
  for (;;) {
    Sleep(400);
    GetWindowRect(form, &outer);
    Screenshot now(outer);
    if (now == last) return now;
    if (GetTickCount() - start > kWaitMs) {
      throw std::runtime_error("The main window's picture did not come to rest");
    }
    last = now;
  }
}

void Run(const char* bitmap_unix_path) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi != 96) {
    throw std::runtime_error("The display has " + std::to_string(dpi) +
                             " pixels per inch; the pictures are compared at 96");
  }
  BrowserProbeProxy proxy;
  UseAsSystemProxy(proxy.Port());

  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND about = AboutPageOf(form);
  if (!BringToFront(form)) throw std::runtime_error("The main window did not come to the front");
  // The page in front at start is the second: back twice, round the row's start, is the last.
  for (int press = 0; press < 2; ++press) {
    PressChord({VK_CONTROL, VK_SHIFT, VK_TAB});
    Sleep(300);
  }
  if (!WaitFor([&] { return IsWindowVisible(about) != FALSE; }, kWaitMs)) {
    throw std::runtime_error("Ctrl+Shift+Tab twice did not bring the about page to the front");
  }
  // The pointer away from the window, where it makes nothing hot.
  SetCursorPos(0, 0);
  const Screenshot picture = StillPicture(form);
  RECT outer{};
  GetWindowRect(form, &outer);
  std::printf("main window at %ld, %ld, %d x %d; %zu requests reached the proxy\n", outer.left,
              outer.top, picture.Width(), picture.Height(), proxy.RequestLines().size());
  picture.Save(Utf8(WindowsPath(bitmap_unix_path)));
  SaveSystemColors(Utf8(WindowsPath(bitmap_unix_path)) + ".colors");

  PostMessageW(form, WM_CLOSE, 0, 0);
  const auto code = program.WaitForExit();
  if (!code) throw std::runtime_error("The program did not end when its window was closed");
  if (*code != 0) {
    throw std::runtime_error("The program ended with exit code " + std::to_string(*code));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: main_window_shot <bitmap file>\n");
    return 2;
  }
  try {
    Run(argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "main_window_shot: %s\n", e.what());
    return 1;
  }
}
