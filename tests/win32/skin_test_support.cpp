/*
 * Gives skin tests one shared look, a test window, scripted input and a count of GDI objects. A
 * TestWindow keeps its colour and close count in a heap record that the window procedure reaches
 * through the window's user data. Input calls only queue steps, each with a pause; Play hands them
 * to a second thread while the calling thread dispatches messages, then clears the queue. Windows
 * belong to the thread that created them, so that same thread has to call Pump or Play for them to
 * paint and react.
 */
#include "tests/win32/skin_test_support.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/skin/skin_resource_loader.h"

namespace skin_test {

namespace ws = verbolo::win32::skin;

const ws::SkinLook& Look() {
  // Built on the first call and kept until the process ends, so references to it stay valid in
  // every test.
  static const auto* look =
      new ws::SkinLook(ws::LoadBuiltInSkin(), {"Mi&nimize", "Ma&ximize/Restore", "&Close"});
  return *look;
}

void Pump(int milliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const DWORD now = GetTickCount();
    // The signed difference keeps the deadline right when the tick count wraps: with end at 0x10
    // and now at 0xFFFFFFF0, end - now is 32, so 32 ms remain.
    if (static_cast<LONG>(end - now) <= 0) break;
    // Sleeps until a message arrives, for at most 20 ms at a time and never past the deadline.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(end - now, 20), QS_ALLINPUT);
  }
  GdiFlush();
}

namespace {
constexpr wchar_t kClassName[] = L"VerboloSkinTestWindow";
struct WindowData {
  COLORREF color;
  int closes = 0;
};

// Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find data null; they must reach
// DefWindowProcW without touching it.
LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* data = reinterpret_cast<WindowData*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
      break;
    case WM_ERASEBKGND:
      // Claims the background as erased, so that WM_PAINT alone colours the client area.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HBRUSH brush = CreateSolidBrush(data->color);
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      // Returning here keeps the message from DefWindowProcW, which would destroy the window.
      ++data->closes;
      return 0;
    case WM_NCDESTROY:
      // The window owns its record, and WM_NCDESTROY is the last message it gets, so nothing reads
      // the record afterwards.
      delete data;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}
}  // namespace

TestWindow::TestWindow(const wchar_t* title, SIZE client, DWORD style, COLORREF client_color,
                       POINT at) {
  // The class is registered once per process, by the first window made; later windows reuse the
  // result.
  static const ATOM registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc);
  }();
  if (!registered) throw std::runtime_error("test window class not registered");
  RECT outer{0, 0, client.cx, client.cy};
  // Grows the client size by the standard borders and caption of the style, because
  // CreateWindowExW takes the outer size.
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  window_ = CreateWindowExW(0, kClassName, title, style, at.x, at.y, outer.right - outer.left,
                            outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                            new WindowData{client_color});
  if (!window_) throw std::runtime_error("test window not created");
}

// Destroying the window also frees its WindowData, through WM_NCDESTROY. This must run on the
// thread that created the window.
TestWindow::~TestWindow() { DestroyWindow(window_); }

int TestWindow::Closes() const {
  return reinterpret_cast<WindowData*>(GetWindowLongPtrW(window_, GWLP_USERDATA))->closes;
}

RECT TestWindow::ScreenRect() const {
  RECT r{};
  GetWindowRect(window_, &r);
  return r;
}

// The offsets count from the outer top-left corner, frame included, not from the client area.
POINT TestWindow::ScreenPoint(int window_x, int window_y) const {
  const RECT r = ScreenRect();
  return {r.left + window_x, r.top + window_y};
}

HICON SolidIcon(COLORREF color) {
  HDC screen = GetDC(nullptr);
  // Made from the screen's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
  // with that would lose the colour.
  HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, image);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, brush);
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // all opaque
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are deleted here; the caller owns the icon and
  // frees it with DestroyIcon.
  DeleteObject(image);
  DeleteObject(mask);
  return icon;
}

DWORD GdiObjectCount() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return counted;
  DWORD count = 0;
  for (uintptr_t slot = 1; slot < 0x10000; ++slot) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) ++count;
  }
  return count;
}

// A COLORREF holds red in its low byte, so red and blue trade places: RGB(0, 0, 200) is 0x00C80000
// and becomes 0x000000C8.
uint32_t Rgb(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
uint32_t Rgb(verbolo::SkinRgb c) { return verbolo::PackSkinRgb(c); }

namespace {
constexpr int kPause = 40;  // between two inputs, as a quick hand gives them
INPUT MouseInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}
}  // namespace

Input& Input::MoveTo(POINT p) {
  INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // Absolute moves take 0 to 65535 across the primary screen, whatever its size. Adding half the
  // width rounds to the nearest unit: x = 100 on a 1920-pixel screen gives 3413. The LL suffix
  // keeps the product from overflowing 32 bits.
  input.mi.dx = static_cast<LONG>((p.x * 65536LL + w / 2) / w);
  input.mi.dy = static_cast<LONG>((p.y * 65536LL + h / 2) / h);
  steps_.emplace_back(input, kPause);
  return *this;
}
Input& Input::LeftDown() {
  steps_.emplace_back(MouseInput(MOUSEEVENTF_LEFTDOWN), kPause);
  return *this;
}
Input& Input::LeftUp() {
  steps_.emplace_back(MouseInput(MOUSEEVENTF_LEFTUP), kPause);
  return *this;
}
Input& Input::RightClick() {
  steps_.emplace_back(MouseInput(MOUSEEVENTF_RIGHTDOWN), kPause);
  steps_.emplace_back(MouseInput(MOUSEEVENTF_RIGHTUP), kPause);
  return *this;
}
Input& Input::Key(WORD virtual_key) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtual_key;
  steps_.emplace_back(input, kPause);
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  steps_.emplace_back(input, kPause);
  return *this;
}
Input& Input::Chord(WORD held, WORD virtual_key) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = held;
  steps_.emplace_back(input, kPause);
  // Queues the press and release between those of the held key, so a chord makes four steps.
  Key(virtual_key);
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  steps_.emplace_back(input, kPause);
  return *this;
}

Input& Input::Wait(int milliseconds) {
  if (steps_.empty()) throw std::logic_error("a wait needs an input before it");
  // Lengthens the pause of the last queued step: after LeftDown, Wait(100) makes it 140 ms.
  steps_.back().second += milliseconds;
  return *this;
}

namespace {
struct InputSteps {
  std::vector<std::pair<INPUT, int>> steps;
  bool failed = false;
};
DWORD WINAPI GiveInput(void* p) {
  auto& s = *static_cast<InputSteps*>(p);
  for (auto& [input, pause] : s.steps) {
    // A refused input is noted and the rest still go out, so a later key or button release is not
    // skipped.
    if (SendInput(1, &input, sizeof input) != 1) s.failed = true;
    Sleep(static_cast<DWORD>(pause));
  }
  return 0;
}
}  // namespace

void Input::Play() {
  // Lives on this stack frame while the other thread uses it, so Play must not return before that
  // thread has ended. The wait below also makes failed ready to read without a lock.
  InputSteps shared{steps_};
  HANDLE thread = CreateThread(nullptr, 0, GiveInput, &shared, 0, nullptr);
  if (!thread) throw std::runtime_error("no thread for the input");
  // This thread's messages run meanwhile, modal loops included.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  CloseHandle(thread);
  steps_.clear();
  // The last input may still be on its way to a window when the thread ends, so messages run a
  // little longer.
  Pump(80);
  if (shared.failed) throw std::runtime_error("SendInput refused an input");
}

}  // namespace skin_test
