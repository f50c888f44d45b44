// The rendering policy's rule: which probe results leave the engine its own compositing and
// which paint the panes without it, and how the user's and the engine's variables override it.
#include "platform/gtk/browser/rendering_policy.h"

#include <gtest/gtest.h>

namespace {
using Server = DisplayFacts::Server;

DisplayFacts X11(bool local, bool dri, bool render_node, bool nvidia_glx = false,
                 bool nvidia_device = false) {
  DisplayFacts facts;
  facts.server = Server::kX11;
  facts.x_local = local;
  facts.x_direct_rendering = dri;
  facts.render_node = render_node;
  facts.x_nvidia_glx = nvidia_glx;
  facts.nvidia_device = nvidia_device;
  return facts;
}

DisplayFacts Wayland(bool render_node, bool nvidia_device = false) {
  DisplayFacts facts;
  facts.server = Server::kWayland;
  facts.render_node = render_node;
  facts.nvidia_device = nvidia_device;
  return facts;
}

const DisplayFacts kDesktopWithGpu = X11(true, true, true);
const DisplayFacts kXvfbWithoutGpu = X11(true, false, false);

TEST(HasHardwareGl, TellsAGpuFromSoftwareAndVirtualDisplays) {
  struct Case {
    const char* what;
    DisplayFacts facts;
    bool hardware;
  } cases[] = {
      {"Xorg or Xwayland on a GPU (DRI3, render node)", kDesktopWithGpu, true},
      {"Xvfb or VNC on a machine without a GPU", kXvfbWithoutGpu, false},
      {"Xvfb or VNC on a machine with a GPU: its GL is software", X11(true, false, true), false},
      {"a GPU server the process cannot reach (no device access)", X11(true, true, false), false},
      {"a remote X server over the network (ssh -X)", X11(false, true, true), false},
      {"NVIDIA's driver with its device", X11(true, false, false, true, true), true},
      {"NVIDIA's driver without access to its device", X11(true, false, false, true, false), false},
      {"NVIDIA's driver on a remote server", X11(false, false, true, true, true), false},
      {"Wayland with a render node", Wayland(true), true},
      {"Wayland with NVIDIA's device only", Wayland(false, true), true},
      {"Wayland without any GPU device", Wayland(false), false},
      {"a display of a kind not probed", DisplayFacts{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasHardwareGl(c.facts), c.hardware) << c.what;
}

TEST(ChooseRendering, OverridesComeBeforeTheProbeAndTheEngineVariablesBeforeAll) {
  struct Case {
    const char* what;
    DisplayFacts facts;
    RenderingOverrides overrides;
    AccelerationPolicy policy;
    bool composited;
  } cases[] = {
      {"a GPU: the engine's own default",
       kDesktopWithGpu,
       {},
       AccelerationPolicy::kEngineDefault,
       true},
      {"no GPU: no compositing", kXvfbWithoutGpu, {}, AccelerationPolicy::kNever, false},
      {"auto is the probe's choice", kXvfbWithoutGpu, {"auto"}, AccelerationPolicy::kNever, false},
      {"always, even without a GPU",
       kXvfbWithoutGpu,
       {"always"},
       AccelerationPolicy::kAlways,
       true},
      {"never, even with a GPU", kDesktopWithGpu, {"never"}, AccelerationPolicy::kNever, false},
      {"the engine's disabling wins over always",
       kDesktopWithGpu,
       {"always", true, false},
       AccelerationPolicy::kNever,
       false},
      {"the engine's disabling wins over the probe",
       kDesktopWithGpu,
       {"", true, false},
       AccelerationPolicy::kNever,
       false},
      {"the engine's forcing wins over never",
       kXvfbWithoutGpu,
       {"never", false, true},
       AccelerationPolicy::kEngineDefault,
       true},
  };
  for (const Case& c : cases) {
    const RenderingChoice choice = ChooseRendering(c.facts, c.overrides);
    EXPECT_EQ(choice.policy, c.policy) << c.what;
    EXPECT_EQ(choice.Composited(), c.composited) << c.what;
    EXPECT_TRUE(choice.note.empty()) << c.what << ": " << choice.note;
  }
}

TEST(ChooseRendering, AValueItDoesNotKnowIsNamedAndTheProbeDecides) {
  for (const char* value : {"yes", "ALWAYS", "0", " never"}) {
    const RenderingChoice on_xvfb = ChooseRendering(kXvfbWithoutGpu, {value});
    EXPECT_EQ(on_xvfb.policy, AccelerationPolicy::kNever) << value;
    EXPECT_NE(on_xvfb.note.find(std::string("VERBOLO_HARDWARE_ACCELERATION=") + value),
              std::string::npos)
        << on_xvfb.note;
    EXPECT_EQ(ChooseRendering(kDesktopWithGpu, {value}).policy, AccelerationPolicy::kEngineDefault)
        << value;
  }
}

TEST(EngineVariableOn, SetAndNotZeroAsTheEngineReadsIt) {
  EXPECT_FALSE(EngineVariableOn(nullptr));
  EXPECT_FALSE(EngineVariableOn("0"));
  EXPECT_TRUE(EngineVariableOn("1"));
  EXPECT_TRUE(EngineVariableOn(""));
  EXPECT_TRUE(EngineVariableOn("yes"));
}

}  // namespace
