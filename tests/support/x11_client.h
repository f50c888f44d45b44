// A test's own connection to the X server: finds windows, reads their geometry and
// properties, sends real input through the XTest extension, asks windows to close and reads
// pixels off the screen.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Pixel {
  int red = 0, green = 0, blue = 0;
};

class X11Client {
 public:
  explicit X11Client(const std::string& display);
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;

  ::Display* Raw() const { return display_; }
  Window Root() const;

  // The first window (searching the whole tree) whose title is name, mapped or not as asked;
  // waits up to timeout_ms for it to appear.
  std::optional<Window> FindWindow(const std::string& name, int timeout_ms,
                                   bool must_be_viewable = true);
  bool WaitUntilGone(Window window, int timeout_ms);
  bool Viewable(Window window);
  // The viewable override-redirect windows at the top of the tree: pop-ups such as menus,
  // which are placed and shown without a window manager.
  std::vector<Window> MappedPopups();

  ScreenRect Geometry(Window window);  // outer rectangle in root coordinates
  std::string Title(Window window);    // _NET_WM_NAME, else WM_NAME
  // The bytes of a text property (e.g. _NET_WM_ICON_NAME, WM_NAME) as stored, whatever its type;
  // empty if the window has none.
  std::string TextProperty(Window window, const char* name);
  std::vector<unsigned long> CardinalProperty(Window window, const char* name,
                                              const char* type = nullptr);
  std::optional<Window> WindowProperty(Window window, const char* name);

  // Real input, as from the keyboard and mouse.
  void MovePointer(int x, int y);
  void Button(unsigned button, bool press);
  void Click(unsigned button, int x, int y, int count = 1);
  // keys like "ctrl+Tab", "ctrl+shift+Tab", "alt+F4", "Menu", "shift+F10".
  void Key(const std::string& combination);
  // Presses or releases one key ("ctrl", "shift", "alt" or a key name), for holding a
  // modifier across other input.
  void Hold(const std::string& key, bool press);
  // Types printable ASCII text, with Shift where a character needs it.
  void Type(const std::string& text);

  // Sends the close request (WM_DELETE_WINDOW) a window manager sends when asked to close.
  void RequestClose(Window window);

  Pixel PixelAt(int x, int y);
  void Sync();

 private:
  ::Display* display_;
};
