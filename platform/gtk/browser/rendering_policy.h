// How the panes are painted. Where there is hardware OpenGL the engine keeps its own default
// (compositing on the graphics card); where OpenGL would be a software renderer (no graphics
// card, llvmpipe, a virtual or remote display) the panes are painted without accelerated
// compositing, since compositing in software costs seconds of CPU time per page. The facts come
// from a cheap probe (graphics_probe.h); this is the rule that turns them into a choice.
#pragma once

#include <string>

// What the probe found out about the display and the machine, without loading OpenGL.
struct DisplayFacts {
  enum class Server { kX11, kWayland, kOther };
  Server server = Server::kOther;
  bool render_node = false;    // a DRM render node (/dev/dri/renderD*) this user may open
  bool nvidia_device = false;  // the NVIDIA driver's own device (/dev/nvidiactl) likewise
  // X11 only:
  bool x_local = false;             // connected through a local socket, not over the network
  bool x_direct_rendering = false;  // the server lets clients render on its GPU (DRI3 or DRI2)
  bool x_nvidia_glx = false;        // the server runs NVIDIA's driver (its NV-GLX extension)
  // What the probe could not read, and why (a runtime folder or a device folder it may not
  // look into); empty when it read all it looked at. The facts above are then incomplete.
  std::string unreadable;
};

// What the user and the engine's own environment variables say.
struct RenderingOverrides {
  // VERBOLO_HARDWARE_ACCELERATION: "always", "never", "auto" or unset (empty); anything else
  // counts as unset, with a note.
  std::string hardware_acceleration;
  bool engine_compositing_disabled = false;  // WEBKIT_DISABLE_COMPOSITING_MODE, not "0"
  bool engine_compositing_forced = false;    // WEBKIT_FORCE_COMPOSITING_MODE, not "0"
};

enum class AccelerationPolicy { kEngineDefault, kAlways, kNever };

struct RenderingChoice {
  AccelerationPolicy policy = AccelerationPolicy::kEngineDefault;
  // Whether the engine composites at all; false means every frame is painted by the CPU.
  bool Composited() const { return policy != AccelerationPolicy::kNever; }
  // Set when an override could not be understood (what was ignored) or the probe could not read
  // all it looked at (what and why): for the user to read.
  std::string note;
};

// Whether the display and the machine give the engine hardware OpenGL: a GPU that the display
// server renders with and that this process can reach. An unknown kind of display counts as
// having one, so that nothing is decided for a set-up this rule does not know. Facts the probe
// could not read in full count as none: compositing without a GPU costs seconds of CPU time
// per page, painting without compositing on a GPU only the GPU's help.
bool HasHardwareGl(const DisplayFacts& facts);

// The engine's variables win (they act inside the engine whatever the program sets), then
// VERBOLO_HARDWARE_ACCELERATION, then the probe.
RenderingChoice ChooseRendering(const DisplayFacts& facts, const RenderingOverrides& overrides);

// Whether an engine variable such as WEBKIT_DISABLE_COMPOSITING_MODE is switched on, as the
// engine reads it: set, and not "0".
bool EngineVariableOn(const char* value);
// The overrides as this process's environment holds them.
RenderingOverrides ReadRenderingOverrides();
