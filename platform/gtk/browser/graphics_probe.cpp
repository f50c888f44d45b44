#include "platform/gtk/browser/graphics_probe.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <gdk/gdkx.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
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

void ProbeDevices(DisplayFacts& facts) {
  facts.render_node = UsableRenderNode();
  facts.nvidia_device = UsableDevice("/dev/nvidiactl");
}

// What GDK opens when nothing else is said: a Wayland display where it finds a compositor (the
// one WAYLAND_DISPLAY names, else wayland-0 in the runtime folder), else an X display.
bool ToolkitOpensX11() {
  const char* backends = g_getenv("GDK_BACKEND");
  if (backends && *backends && std::string(backends) != "*") {
    return std::string(backends).rfind("x11", 0) == 0;
  }
  const char* wayland = g_getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return false;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  return !(runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/wayland-0"));
}
}  // namespace

DisplayFacts ProbeDisplay(GdkDisplay* display) {
  DisplayFacts facts;
  ProbeDevices(facts);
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

void CloseXConnection::operator()(_XDisplay* connection) const { XCloseDisplay(connection); }

std::optional<DisplayFacts> ProbeX11DisplayBeforeToolkit(XConnection& connection) {
  if (!ToolkitOpensX11()) return std::nullopt;
  connection.reset(XOpenDisplay(nullptr));
  if (!connection) return std::nullopt;  // the toolkit will say why it cannot open it either
  DisplayFacts facts;
  facts.server = DisplayFacts::Server::kX11;
  ProbeDevices(facts);
  ProbeX11(connection.get(), facts);
  return facts;
}
