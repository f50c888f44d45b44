// What the skin's Windows tests share: a look of the built-in skin, a plain top-level window of
// ours to put the skin on, real input through the system's input queue (SendInput, which Wine
// passes to the X server), and the screen read back as the X server shows it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/skin/skin_look.h"
#include "tests/win32/support/screenshot.h"

namespace skin_test {

// The look of the skin embedded in the test program, with the engine's captions.
const verbolo::win32::skin::SkinLook& Look();

// Runs this thread's messages for the given time, and lets Wine put what was drawn on screen.
void Pump(int milliseconds = 150);

// A top-level test window: its client area is painted in a colour of its own, and it records
// the close requests it gets instead of closing.
class TestWindow {
 public:
  // client: the client area's size before the skin; style as for CreateWindowEx.
  TestWindow(const wchar_t* title, SIZE client, DWORD style, COLORREF client_color,
             POINT at = {100, 100});
  ~TestWindow();
  HWND Handle() const { return window_; }
  int Closes() const;
  RECT ScreenRect() const;
  POINT ScreenPoint(int window_x, int window_y) const;

 private:
  HWND window_ = nullptr;
};

// An icon of one colour, 16 x 16.
HICON SolidIcon(COLORREF color);

// The screen's pixels in a rectangle, as 0x00RRGGBB.
using Screenshot = verbolo::win32_test::Screenshot;

// The GDI objects this process holds. GetGuiResources where the system counts them; Wine 8's
// returns 0, and there every slot of its GDI handle table is asked for its object's type
// (Wine finds an object by the handle's low word alone).
DWORD GdiObjectCount();

uint32_t Rgb(COLORREF color);
uint32_t Rgb(verbolo::SkinRgb color);

// Real input, as a user's, given by another thread while this one runs its messages, so that
// the system's modal loops (moving, sizing, menus) see it as they would a user's. Play returns
// once all of it has been given and handled.
class Input {
 public:
  Input& MoveTo(POINT screen);
  Input& LeftDown();
  Input& LeftUp();
  Input& LeftClick() { return LeftDown().LeftUp(); }
  Input& RightClick();
  Input& Key(WORD virtual_key);
  // A key pressed while another is held, as Alt+Space.
  Input& Chord(WORD held, WORD virtual_key);
  Input& Wait(int milliseconds);
  void Play();

 private:
  std::vector<std::pair<INPUT, int>> steps_;  // the input and the pause after it
};

}  // namespace skin_test
