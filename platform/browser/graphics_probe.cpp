/*
 * Fills a DisplayFacts in two steps: device checks made for every display, then questions that
 * depend on its type. An X11 display is also asked about its socket and its extensions, while a
 * Wayland one is only recorded as such. With a null display just the device facts are set.
 */
#include "platform/browser/graphics_probe.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <gdk/gdkx.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace {
bool UsableDevice(const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; }

struct CloseFolder {
  void operator()(DIR* folder) const { closedir(folder); }
};

// The first renderD entry, such as renderD128, that this process may both read and write settles
// it; a /dev/dri that cannot be opened counts as none.
bool UsableRenderNode() {
  std::unique_ptr<DIR, CloseFolder> folder(opendir("/dev/dri"));
  if (!folder) return false;
  while (const dirent* entry = readdir(folder.get())) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 &&
        UsableDevice(std::string("/dev/dri/") + entry->d_name)) {
      return true;
    }
  }
  return false;
}

void ProbeX11(Display* x, DisplayFacts& facts) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // A connection over a Unix-domain socket counts as local; TCP, even to localhost, or a failed
  // getsockname does not.
  facts.x_local =
      getsockname(ConnectionNumber(x), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
      address.ss_family == AF_UNIX;
  int count = 0;
  char** names = XListExtensions(x, &count);
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(names[i], "DRI3") == 0 || std::strcmp(names[i], "DRI2") == 0) {
      facts.x_direct_rendering = true;
    }
    if (std::strcmp(names[i], "NV-GLX") == 0) facts.x_nvidia_glx = true;
  }
  if (names) XFreeExtensionList(names);
}
}  // namespace

DisplayFacts ProbeDisplay(GdkDisplay* display) {
  DisplayFacts facts;
  facts.render_node = UsableRenderNode();
  facts.nvidia_device = UsableDevice("/dev/nvidiactl");
  if (display && GDK_IS_X11_DISPLAY(display)) {
    facts.server = DisplayFacts::Server::kX11;
    ProbeX11(gdk_x11_display_get_xdisplay(display), facts);
  }
#ifdef GDK_WINDOWING_WAYLAND
  else if (display && GDK_IS_WAYLAND_DISPLAY(display)) {
    facts.server = DisplayFacts::Server::kWayland;
  }
#endif
  return facts;
}
