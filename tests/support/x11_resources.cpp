/*
 * Publishes a screen resolution to X programs by writing the root window's resource property over
 * a short-lived connection.
 */
#include "tests/support/x11_resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdexcept>

void SetXftDpi(const std::string& display_name, int dpi) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) throw std::runtime_error("Cannot connect to the X server " + display_name);
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  // Replace mode drops any other resources already stored there. For 96 the whole property becomes
  // "Xft.dpi:", a tab, 96 and a newline.
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(display, False);
  XCloseDisplay(display);
}
