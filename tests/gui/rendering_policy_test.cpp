// The rendering policy's probe run for real on the test's own X server. Xvfb has no hardware
// OpenGL (no DRI3 or DRI2, no NVIDIA driver), so the probe finds none and the engine paints the
// panes without compositing, with classic scroll bars.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gtk/browser/graphics_probe.h"
#include "platform/gtk/browser/browser_engine.h"
#include "tests/support/gui_session.h"

namespace {

TEST(RenderingPolicyOnXvfb, TheProbeFindsAVirtualDisplayWithoutHardwareGl) {
  StartApplication();
  const DisplayFacts facts = ProbeDisplay(gdk_display_get_default());
  EXPECT_EQ(facts.server, DisplayFacts::Server::kX11);
  EXPECT_TRUE(facts.x_local) << "the test's Xvfb listens on a local socket only";
  EXPECT_FALSE(facts.x_direct_rendering);
  EXPECT_FALSE(facts.x_nvidia_glx);
  EXPECT_FALSE(HasHardwareGl(facts));
}

TEST(RenderingPolicyOnXvfb, TheEnginePaintsThePanesWithoutCompositing) {
  // Nothing may decide for the probe: the choice has to come from the display.
  for (const char* name : {"VERBOLO_HARDWARE_ACCELERATION", "WEBKIT_DISABLE_COMPOSITING_MODE",
                           "WEBKIT_FORCE_COMPOSITING_MODE"}) {
    unsetenv(name);
  }
  StartApplication();
  const verbolo::gtk::BrowserEngine& engine = verbolo::gtk::BrowserEngine::Instance();
  EXPECT_EQ(engine.Rendering().policy, AccelerationPolicy::kNever);
  EXPECT_FALSE(engine.Rendering().Composited());
  EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(engine.Settings()),
            WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  gboolean overlay_scroll_bars = TRUE;
  g_object_get(gtk_settings_get_default(), "gtk-overlay-scrolling", &overlay_scroll_bars, nullptr);
  EXPECT_FALSE(overlay_scroll_bars);
}

}  // namespace
