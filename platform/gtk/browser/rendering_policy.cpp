#include "platform/gtk/browser/rendering_policy.h"

#include <cstdlib>
#include <cstring>

bool HasHardwareGl(const DisplayFacts& facts) {
  if (!facts.unreadable.empty()) return false;
  switch (facts.server) {
    case DisplayFacts::Server::kX11:
      // The engine renders through the X server's GPU: Mesa reaches it by DRI3 or DRI2 and a
      // render node, NVIDIA's driver through its own device. Neither works over the network,
      // and a server without either (Xvfb, most VNC servers) leaves only software rendering.
      return facts.x_local && ((facts.x_direct_rendering && facts.render_node) ||
                               (facts.x_nvidia_glx && facts.nvidia_device));
    case DisplayFacts::Server::kWayland:
      // A Wayland compositor shares buffers through the same devices.
      return facts.render_node || facts.nvidia_device;
    case DisplayFacts::Server::kOther:
      return true;
  }
  return true;
}

bool EngineVariableOn(const char* value) { return value && std::strcmp(value, "0") != 0; }

RenderingOverrides ReadRenderingOverrides() {
  RenderingOverrides overrides;
  if (const char* request = std::getenv("VERBOLO_HARDWARE_ACCELERATION")) {
    overrides.hardware_acceleration = request;
  }
  overrides.engine_compositing_disabled =
      EngineVariableOn(std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE"));
  overrides.engine_compositing_forced =
      EngineVariableOn(std::getenv("WEBKIT_FORCE_COMPOSITING_MODE"));
  return overrides;
}

RenderingChoice ChooseRendering(const DisplayFacts& facts, const RenderingOverrides& overrides) {
  if (overrides.engine_compositing_disabled) return {AccelerationPolicy::kNever, {}};
  if (overrides.engine_compositing_forced) return {AccelerationPolicy::kEngineDefault, {}};
  const std::string& request = overrides.hardware_acceleration;
  if (request == "always") return {AccelerationPolicy::kAlways, {}};
  if (request == "never") return {AccelerationPolicy::kNever, {}};
  RenderingChoice choice = HasHardwareGl(facts)
                               ? RenderingChoice{AccelerationPolicy::kEngineDefault, {}}
                               : RenderingChoice{AccelerationPolicy::kNever, {}};
  if (!request.empty() && request != "auto") {
    choice.note = "VERBOLO_HARDWARE_ACCELERATION=" + request +
                  " is not one of always, never or auto; the display decides";
  }
  if (!facts.unreadable.empty()) {
    if (!choice.note.empty()) choice.note += "; ";
    choice.note += facts.unreadable +
                   ", so the pages are painted without compositing, as without a graphics card";
  }
  return choice;
}
