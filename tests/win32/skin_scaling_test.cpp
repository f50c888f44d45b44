// The skin's 96-dpi measures at the system's display resolution: the scaling rule itself, and a
// skinned window at whatever resolution the prefix is given (run_on_display.sh runs these once
// at 96 and once at 144 dots per inch).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common/skin/skin_choice.h"
#include "platform/win32/skin/skinned_frame.h"
#include "tests/win32/skin_test_support.h"

namespace {

namespace vs = verbolo::skin;
namespace ws = verbolo::win32::skin;
using skin_test::Look;
using skin_test::Pump;
using ws::DpiScale;

TEST(ScaledSkinRule, MeasuresAndRectanglesScaleByTheirEdges) {
  struct Case {
    int dpi, logical, device;
  } cases[] = {{96, 23, 23}, {120, 23, 29}, {144, 23, 35}, {144, 17, 26}, {192, 4, 8},
               {144, 1, 2},  {120, 0, 0},   {144, -5, -8}};
  for (const Case& c : cases) EXPECT_EQ(DpiScale(c.dpi).Px(c.logical), c.device) << c.dpi;
  // Touching at 96 dpi, touching after: no gap, no overlap.
  const DpiScale scale(120);
  const vs::Rect left{0, 0, 5, 23}, middle{5, 0, 17, 23};
  EXPECT_EQ(scale.Px(left).right(), scale.Px(middle).x);
  EXPECT_EQ(DpiScale(144).Logical(35), 24);  // rounded up: the layout covers the pixels
  EXPECT_EQ(DpiScale(144).LogicalPoint(34), 22);
  EXPECT_EQ(DpiScale(0).Dpi(), 96);
}

TEST(ScaledSkin, FrameFollowsTheSystemsDisplayResolution) {
  const DpiScale scale = DpiScale::OfScreen();
  // The run at another resolution is one: the system gives the one the display was set to.
  if (const char* set = std::getenv("VERBOLO_WINE_PIXELS_PER_INCH")) {
    ASSERT_EQ(scale.Dpi(), std::atoi(set));
  }
  skin_test::TestWindow window(L"Scaled", {400, 300}, WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX,
                               RGB(0, 0, 200));
  const auto style =
      *vs::FrameFor(vs::WindowKind::EnginesForm, 0, true, vs::SkinSwitches{.disabled_tag = 9999});
  ws::AttachSkinnedFrame(window.Handle(), style, Look());
  ShowWindow(window.Handle(), SW_SHOW);
  Pump(300);
  const RECT outer = window.ScreenRect();
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  EXPECT_EQ(width, 400 + 2 * scale.Px(4)) << "at " << scale.Dpi() << " dpi";
  EXPECT_EQ(height, 300 + scale.Px(23) + scale.Px(4));
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(window.Handle());
  EXPECT_EQ(g.title_bar.bottom, scale.Px(23));
  EXPECT_EQ(g.close_button.right - g.close_button.left, scale.Px(17));
  EXPECT_EQ(g.close_button.top, scale.Px(5));
  EXPECT_NEAR(g.close_button.right, width - scale.Px(5), 1);
  const POINT close{outer.left + (g.close_button.left + g.close_button.right) / 2,
                    outer.top + (g.close_button.top + g.close_button.bottom) / 2};
  EXPECT_EQ(SendMessageW(window.Handle(), WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
  // The button's image, grown: its top-left pixel and its middle one.
  const skin_test::Screenshot shot(outer);
  shot.Save("skin_scaled_window.bmp");
  const verbolo::SkinImage cell = Look().Data().Image("TitleBarButtonImage").Cell(16);
  EXPECT_EQ(shot.At(g.close_button.left, g.close_button.top), cell.Pixel(0, 0) & 0xFFFFFF);
  EXPECT_EQ(shot.At((g.close_button.left + g.close_button.right) / 2,
                    (g.close_button.top + g.close_button.bottom) / 2),
            cell.Pixel(8, 8) & 0xFFFFFF);
  MINMAXINFO limits{};
  SendMessageW(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, scale.Px(200));
  EXPECT_EQ(limits.ptMinTrackSize.y, scale.Px(66));
}

}  // namespace
