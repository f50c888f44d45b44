/*
 * Drives and inspects programs on an X display through one Xlib connection, opened in the
 * constructor and closed in the destructor. Queries are answered by the server before they return,
 * while input and close requests are flushed at once and, for input, followed by short sleeps.
 * Window ids come from the searches and are handed back to the other calls; a window may vanish
 * meanwhile, so the searches and the wait for a window to go swap in an error handler that ignores
 * failures. That handler belongs to the whole process, not to this connection, so each swap is
 * bracketed by XSync and undone afterwards.
 */
#include "tests/support/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/process_tools.h"

namespace {
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

// XTest is checked here because all the pointer and key methods depend on it; a server without it
// fails at construction instead of in the middle of a test.
X11Client::X11Client(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (!display_) throw std::runtime_error("Cannot connect to the X server " + display);
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    throw std::runtime_error("The X server has no XTest extension");
  }
}

X11Client::~X11Client() { XCloseDisplay(display_); }

Window X11Client::Root() const { return DefaultRootWindow(display_); }

// Asks for _NET_WM_NAME strictly as UTF8_STRING. If the property is missing, empty or of another
// type, the title stays empty and the older WM_NAME is read instead; a window with neither gives
// an empty string.
std::string X11Client::Title(Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  const Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  if (XGetWindowProperty(display_, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    if (!title.empty()) return title;
  }
  char* name = nullptr;
  if (XFetchName(display_, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// The length 1024 counts 32-bit units, so at most 4096 bytes are read. A property whose items are
// not 8 bits wide gives an empty string, but its buffer is still freed.
std::string X11Client::TextProperty(Window window, const char* name) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}

// IsViewable also requires every ancestor to be mapped. The attributes are filled in only on
// success, so the status has to be tested first.
bool X11Client::Viewable(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) &&
         attributes.map_state == IsViewable;
}

std::vector<Window> X11Client::MappedPopups() {
  std::vector<Window> popups;
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  // Flushes out errors of earlier requests while the usual handler is still in place, so that only
  // errors of this listing are ignored.
  XSync(display_, False);
  // A pop-up may be destroyed between the listing and the look at it: not an error here.
  auto* previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  // Only direct children of the root are listed: a window manager leaves override-redirect windows
  // where they are instead of putting them into a frame.
  if (XQueryTree(display_, Root(), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.override_redirect && attributes.map_state == IsViewable) {
        popups.push_back(children[i]);
      }
    }
    if (children) XFree(children);
  }
  XSync(display_, False);
  XSetErrorHandler(previous);
  return popups;
}

std::optional<Window> X11Client::FindWindow(const std::string& name, int timeout_ms,
                                            bool must_be_viewable) {
  const auto deadline = Deadline(timeout_ms);
  // Windows come and go during the walk (dialogs, pop-ups, a web process's own): one that is
  // gone between the listing and the look at it is not an error here.
  XSync(display_, False);
  auto* previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  std::optional<Window> found;
  // The body runs before the time is checked, so even a timeout of 0 gets one complete walk. Each
  // retry starts again from the root, since the tree may have changed during the pause.
  do {
    std::vector<Window> pending{Root()};
    while (!pending.empty() && !found) {
      // Taking from the back makes this a depth-first walk. XQueryTree lists children from bottom
      // to top, so among siblings the topmost is looked at first, which decides between windows of
      // the same title.
      const Window window = pending.back();
      pending.pop_back();
      if (Title(window) == name && (!must_be_viewable || Viewable(window))) {
        found = window;
        break;
      }
      Window root, parent, *children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) pending.push_back(children[i]);
        if (children) XFree(children);
      }
    }
    if (found) break;
    Pause(50);
  } while (MillisecondsLeft(deadline) > 0);
  // Any error still on its way must arrive while the ignoring handler is installed; restored too
  // early, the previous handler would get it.
  XSync(display_, False);
  XSetErrorHandler(previous);
  return found;
}

// A window that still exists but is no longer viewable, such as a hidden or minimised one, also
// counts as gone.
bool X11Client::WaitUntilGone(Window window, int timeout_ms) {
  return PollUntil(
      [&] {
        XWindowAttributes attributes;
        XSync(display_, False);
        auto* previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        const bool exists = XGetWindowAttributes(display_, window, &attributes);
        XSync(display_, False);
        XSetErrorHandler(previous);
        // The order matters: after a failed query the attributes hold nothing, so map_state may be
        // read only if the window exists.
        return !exists || attributes.map_state != IsViewable;
      },
      timeout_ms);
}

ScreenRect X11Client::Geometry(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) {
    throw std::runtime_error("No such window");
  }
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent, which may be a window manager's frame.
  // Translating the window's own origin gives root coordinates: borderless, at 4,24 in a frame at
  // 100,100, it yields 104,124.
  XTranslateCoordinates(display_, window, Root(), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

// Reads up to 64 items. Without type_name any type is accepted; with one, a property of another
// type gives an empty list, just as a missing property does.
std::vector<unsigned long> X11Client::CardinalProperty(Window window, const char* name,
                                                       const char* type_name) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom wanted = type_name ? XInternAtom(display_, type_name, False) : AnyPropertyType;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 64, False,
                         wanted, &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* longs = reinterpret_cast<unsigned long*>(data);  // 32-bit items come as longs
    // Only format 32 is stored as longs; with 8- or 16-bit items, reading count longs would run
    // past the buffer.
    if (format == 32) values.assign(longs, longs + count);
    XFree(data);
  }
  return values;
}

// Takes the first item as a window id. A stored 0 comes back as window 0, not as nothing.
std::optional<Window> X11Client::WindowProperty(Window window, const char* name) {
  const auto values = CardinalProperty(window, name);
  if (values.empty()) return std::nullopt;
  return static_cast<Window>(values[0]);
}

void X11Client::MovePointer(int x, int y) {
  // Screen -1 means the one the pointer is on. The last argument of the XTest calls is a delay in
  // milliseconds, so CurrentTime, which is 0, means at once.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XFlush(display_);
  Pause(30);
}

void X11Client::Button(unsigned button, bool press) {
  XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
  XFlush(display_);
}

// The pauses keep repeated presses close enough for a double click: with count 2 the second press
// follows the first after about 60 ms, 20 held and 40 released.
void X11Client::Click(unsigned button, int x, int y, int count) {
  MovePointer(x, y);
  for (int i = 0; i < count; ++i) {
    Button(button, true);
    Pause(20);
    Button(button, false);
    Pause(count > 1 ? 40 : 30);
  }
  Pause(50);
}

// All names are resolved before the first press, so an unknown key throws without leaving a
// modifier held down. For "ctrl+shift+Tab" the presses go Control_L, Shift_L, Tab and the releases
// run backwards, so the modifiers cover the whole stroke. Only the key is looked up, not its
// shifted level: a character that needs Shift must have "shift" named.
void X11Client::Key(const std::string& combination) {
  std::vector<KeyCode> codes;
  std::stringstream parts(combination);
  std::string part;
  while (std::getline(parts, part, '+')) {
    std::string name = part;
    if (part == "ctrl") name = "Control_L";
    if (part == "shift") name = "Shift_L";
    if (part == "alt") name = "Alt_L";
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) throw std::invalid_argument("Unknown key " + part);
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) throw std::invalid_argument("No key produces " + part);
    codes.push_back(code);
  }
  for (KeyCode code : codes) {
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
    Pause(15);
  }
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    XFlush(display_);
    Pause(15);
  }
  Pause(50);
}

// The key stays down on the server until a second call with press false, so callers must pair the
// two.
void X11Client::Hold(const std::string& key, bool press) {
  std::string name = key;
  if (key == "ctrl") name = "Control_L";
  if (key == "shift") name = "Shift_L";
  if (key == "alt") name = "Alt_L";
  const KeySym sym = XStringToKeysym(name.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  if (code == 0) throw std::invalid_argument("No key produces " + key);
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
  XFlush(display_);
  Pause(15);
}

void X11Client::Type(const std::string& text) {
  for (const char c : text) {
    // The cast to unsigned char keeps bytes above 0x7F from turning into huge values through sign
    // extension.
    const KeySym sym = static_cast<unsigned char>(c);  // Latin-1 keysyms equal their codes
    const KeyCode code = XKeysymToKeycode(display_, sym);
    // Characters are looked up one at a time, so those before the failing one have already been
    // typed.
    if (code == 0) throw std::invalid_argument(std::string("No key types ") + c);
    // The character is on the key's shifted level when the unshifted one differs.
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    // For 'A' the key's unshifted symbol is 'a', which differs, so Shift is wrapped around the
    // stroke; for 'a' it is not.
    if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XFlush(display_);
    Pause(15);
  }
  Pause(50);
}

void X11Client::RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // It is only a request: the program may ask its user or refuse, so use WaitUntilGone to learn
  // the outcome.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

// Reads the root window's image, which includes the windows visible on it. The shifts expect a
// 24-bit layout with red highest: 0x4B7BC8 gives 75, 123, 200.
Pixel X11Client::PixelAt(int x, int y) {
  XImage* image = XGetImage(display_, Root(), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("Cannot read the screen");
  const unsigned long value = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
          static_cast<int>(value & 0xFF)};
}

// Returns once the server has processed all requests sent so far; queued events are kept. It does
// not wait for other programs to react.
void X11Client::Sync() { XSync(display_, False); }
