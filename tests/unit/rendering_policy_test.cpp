// The rendering policy's rule: which probe results leave the engine its own compositing and
// which paint the panes without it, and how the user's and the engine's variables override it.
#include "platform/gtk/browser/rendering_policy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/gtk/browser/graphics_probe.h"

namespace {
using Server = DisplayFacts::Server;

// Display facts are built by hand and put through the policy in two stages: first whether they
// mean hardware GL, then which policy follows once the user's and the engine's overrides are
// applied. No display is needed for that. The search for a render node is the exception: it runs
// against a temporary folder with ordinary files in place of devices. The two builders set the
// fields that matter for their kind of server and leave the others at their defaults.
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

// The X fields keep their defaults here; on Wayland a render node or NVIDIA's device is enough by
// itself.
DisplayFacts Wayland(bool render_node, bool nvidia_device = false) {
  DisplayFacts facts;
  facts.server = Server::kWayland;
  facts.render_node = render_node;
  facts.nvidia_device = nvidia_device;
  return facts;
}

// The two ends of the scale, used below wherever a test needs the probe to say clearly yes or
// clearly no.
const DisplayFacts kDesktopWithGpu = X11(true, true, true);
const DisplayFacts kXvfbWithoutGpu = X11(true, false, false);

// On X a GPU needs a local server, direct rendering and a render node together; dropping one of
// the three gives false. NVIDIA's driver is the other way in and needs its device and a local
// server, but neither direct rendering nor a render node. A display of unknown kind counts as
// hardware, which leaves the engine its own default.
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

// The override fields are the user's word, the engine's disabling and the engine's forcing, in
// that order. Forcing yields the engine's default and not kAlways, since the engine then acts on
// its own variable. The note must stay empty in all these cases: it is only for values or facts
// that could not be used.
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

// The words are matched exactly: capitals or a leading space make a value unknown. Such a value
// changes nothing about the choice, so the same word gives kNever without a GPU and the engine's
// default with one.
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

TEST(ChooseRendering, FactsTheProbeCouldNotReadMeanNoHardwareGlAndTheUserIsToldWhy) {
  // Everything else in these facts speaks for a GPU, so the unreadable text alone must turn the
  // answer to no.
  DisplayFacts unread = kDesktopWithGpu;
  unread.unreadable = "cannot list the device folder /dev/dri: Permission denied";
  EXPECT_FALSE(HasHardwareGl(unread));
  for (const char* request : {"", "auto"}) {
    const RenderingChoice choice = ChooseRendering(unread, {request});
    EXPECT_EQ(choice.policy, AccelerationPolicy::kNever) << request;
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // note begins with the probe's reason.
    EXPECT_EQ(choice.note.rfind(unread.unreadable, 0), 0u) << choice.note;
    EXPECT_NE(choice.note.find("without compositing"), std::string::npos) << choice.note;
  }
  // Both notes where both apply.
  const RenderingChoice both = ChooseRendering(unread, {"often"});
  EXPECT_NE(both.note.find("VERBOLO_HARDWARE_ACCELERATION=often"), std::string::npos);
  EXPECT_NE(both.note.find(unread.unreadable), std::string::npos);
  // Where the user or the engine's switch decides, the probe's facts do not matter.
  EXPECT_EQ(ChooseRendering(unread, {"always"}).policy, AccelerationPolicy::kAlways);
  // A note about the probe would mislead here, because its result was not used.
  EXPECT_TRUE(ChooseRendering(unread, {"always"}).note.empty());
  EXPECT_TRUE(ChooseRendering(unread, {"", true, false}).note.empty());
}

TEST(UsableRenderNodeIn, FindsANodeAndTellsAFolderItCannotListFromNoFolder) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X in place, so it needs a writable buffer and the real path is known
  // only after the call.
  std::string root_template = (fs::temp_directory_path() / "verbolo-dri-XXXXXX").string();
  ASSERT_NE(mkdtemp(root_template.data()), nullptr);
  const std::string root = root_template;
  // Removes the tree when the test ends, also when a failed ASSERT returns early.
  struct Remove {
    std::string path;
    ~Remove() { fs::remove_all(path); }
  } remove{root};
  const std::string with_node = root + "/with-node";
  const std::string without_node = root + "/without-node";
  fs::create_directory(with_node);
  fs::create_directory(without_node);
  // An empty file will do, since the search goes by the name and by whether the node can be
  // opened. card0 is in both folders to show that it does not count as a render node.
  std::ofstream(with_node + "/card0") << "";
  std::ofstream(with_node + "/renderD128") << "";
  std::ofstream(without_node + "/card0") << "";
  // A folder that is there but cannot be listed, for any user root included: a link to itself.
  const std::string unlistable = root + "/loop";
  // Following the link leads back to itself, so listing fails with ELOOP even for root, whom
  // permission bits would not stop.
  ASSERT_EQ(symlink(unlistable.c_str(), unlistable.c_str()), 0);
  struct Case {
    std::string folder;
    bool found;
    std::string unreadable;
  } cases[] = {
      {with_node, true, ""},
      {without_node, false, ""},
      {root + "/missing", false, ""},
      {with_node + "/card0", false, ""},  // a file where the folder should be
      {unlistable, false,
       "cannot list the device folder " + unlistable + ": " + std::strerror(ELOOP)},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a message from one cannot show up in the next.
    std::string unreadable;
    EXPECT_EQ(UsableRenderNodeIn(c.folder, unreadable), c.found) << c.folder;
    EXPECT_EQ(unreadable, c.unreadable) << c.folder;
  }
  // A node this user may not open is no usable node. Root may open anything.
  if (geteuid() != 0) {
    // Comes after the table, which needs this same node to be usable. A node that is there but
    // closed to the user is an ordinary no, so no message is expected.
    ASSERT_EQ(chmod((with_node + "/renderD128").c_str(), 0), 0);
    std::string unreadable;
    EXPECT_FALSE(UsableRenderNodeIn(with_node, unreadable));
    EXPECT_EQ(unreadable, "");
  }
}

// Only an unset variable and exactly "0" mean off; a variable set to the empty string is on.
TEST(EngineVariableOn, SetAndNotZeroAsTheEngineReadsIt) {
  EXPECT_FALSE(EngineVariableOn(nullptr));
  EXPECT_FALSE(EngineVariableOn("0"));
  EXPECT_TRUE(EngineVariableOn("1"));
  EXPECT_TRUE(EngineVariableOn(""));
  EXPECT_TRUE(EngineVariableOn("yes"));
}

}  // namespace
