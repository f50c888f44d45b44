#include "platform/gtk/browser/graphics_probe.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <gdk/gdkx.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace {
bool UsableDevice(const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; }

// Whether an error from looking at a path says only that nothing is there.
bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

std::string CannotRead(const std::string& what, const std::string& path, int error) {
  return "cannot " + what + " " + path + ": " + g_strerror(error);
}

void NoteUnreadable(DisplayFacts& facts, const std::string& what) {
  facts.unreadable += (facts.unreadable.empty() ? "" : "; ") + what;
}

struct CloseFolder {
  void operator()(DIR* folder) const { closedir(folder); }
};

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
  std::string unreadable;
  facts.render_node = UsableRenderNodeIn(kRenderNodeFolder, unreadable);
  if (!unreadable.empty()) NoteUnreadable(facts, unreadable);
  facts.nvidia_device = UsableDevice("/dev/nvidiactl");
}

// What GDK opens when nothing else is said: a Wayland display where it finds a compositor (the
// one WAYLAND_DISPLAY names, else wayland-0 in the runtime folder), else an X display.
bool ToolkitOpensX11(DisplayFacts& facts) {
  const char* backends = g_getenv("GDK_BACKEND");
  if (backends && *backends && std::string(backends) != "*") {
    return std::string(backends).rfind("x11", 0) == 0;
  }
  const char* wayland = g_getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return false;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return true;
  struct stat socket {};
  if (stat((std::string(runtime) + "/wayland-0").c_str(), &socket) == 0) return false;
  if (const int error = errno; !Missing(error)) {
    NoteUnreadable(facts, CannotRead("look into the runtime folder",
                                     std::string(runtime) + " (XDG_RUNTIME_DIR)", error));
  }
  // GDK finds no compositor there either, and opens the X display.
  return true;
}
}  // namespace

bool UsableRenderNodeIn(const std::string& folder_path, std::string& unreadable) {
  std::unique_ptr<DIR, CloseFolder> folder(opendir(folder_path.c_str()));
  if (!folder) {
    // No such folder is a machine without a graphics card, nothing to tell.
    if (const int error = errno; !Missing(error)) {
      unreadable = CannotRead("list the device folder", folder_path, error);
    }
    return false;
  }
  while (const dirent* entry = readdir(folder.get())) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 &&
        UsableDevice(folder_path + "/" + entry->d_name)) {
      return true;
    }
  }
  return false;
}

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
  DisplayFacts facts;
  if (!ToolkitOpensX11(facts)) return std::nullopt;
  connection.reset(XOpenDisplay(nullptr));
  if (!connection) return std::nullopt;  // the toolkit will say why it cannot open it either
  facts.server = DisplayFacts::Server::kX11;
  ProbeDevices(facts);
  ProbeX11(connection.get(), facts);
  return facts;
}
