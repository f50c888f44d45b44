// The probe behind the rendering policy: what the display server and the machine's devices say
// about hardware OpenGL, found without loading any OpenGL driver (a directory listing, two
// file-access checks and one request to the X server), so that it costs start-up nothing.
// A folder it may not look into stops nothing: the facts say what could not be read.
#pragma once

#include <gdk/gdk.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/browser/rendering_policy.h"

// An Xlib connection (Xlib's Display, whose header's macros must not reach other headers).
struct _XDisplay;
struct CloseXConnection {
  void operator()(_XDisplay* connection) const;
};
using XConnection = std::unique_ptr<_XDisplay, CloseXConnection>;

// The display the toolkit has opened.
DisplayFacts ProbeDisplay(GdkDisplay* display);

// Before the toolkit is up, where it is bound to open an X display (GDK_BACKEND names x11 first,
// or there is no Wayland compositor to find): that display's facts, read through a connection
// of the probe's own, which it hands over in connection. Keep that open until the toolkit has
// its own: an X server that loses its last client resets, and the toolkit would wait for that.
// Nothing where the toolkit may open another kind of display, or none.
std::optional<DisplayFacts> ProbeX11DisplayBeforeToolkit(XConnection& connection);

// Where the machine's DRM devices are.
inline constexpr char kRenderNodeFolder[] = "/dev/dri";
// Whether folder holds a render node (renderD*) this user may open. A folder that is not there
// holds none; one that is there but cannot be listed also holds none, and unreadable says why.
bool UsableRenderNodeIn(const std::string& folder, std::string& unreadable);
