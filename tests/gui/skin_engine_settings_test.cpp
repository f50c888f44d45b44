// The skin engine of the live main window: its settings as the layout gives them, what it
// does to the window before the window is first shown (colour, scaling, sizes, limits), and
// its own message component, which comes first in the dispatch and leaves every message alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/application.h"
#include "tests/gui/skin_screen.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/main_window/form1_properties.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

namespace {

constexpr Pixel kFormBackground{0xF1, 0xF1, 0xF1};

class SkinEngineSettingsTest : public testing::Test {
 protected:
  void SetUp() override { StartApplication(); }
  X11Client x11{TestEnvironment::Get().Display()};
};

TEST_F(SkinEngineSettingsTest, EverySettingHasItsLayoutValue) {
  MainWindowUnderTest form;
  const TsuiSkinEngine& engine = *form->suiSkinEngine1;
  EXPECT_EQ(engine.Name(), "suiSkinEngine1");
  EXPECT_EQ(engine.Owner(), static_cast<TComponent*>(Form1));
  EXPECT_EQ(form->Components().back(), static_cast<const TComponent*>(&engine))
      << "the layout's last component";
  EXPECT_TRUE(engine.Active());
  EXPECT_TRUE(engine.Ready());
  EXPECT_FALSE(engine.SkinFile.empty());
  EXPECT_EQ(engine.ResSysMenuMin, "Mi&nimize");
  EXPECT_EQ(engine.ResSysMenuMax, "Ma&ximize/Restore");
  EXPECT_EQ(engine.ResSysMenuClose, "&Close");
  EXPECT_EQ(engine.DisabledTag, 9999);
  EXPECT_TRUE(engine.DrawScrollBar);
  EXPECT_EQ(engine.Version(), "3.4");
  EXPECT_TRUE(engine.BuiltIn);
  EXPECT_TRUE(engine.SkinDialogs);
  EXPECT_TRUE(engine.SkinAllForms);
  EXPECT_TRUE(engine.AdditionalBuiltInSkins.empty());
  EXPECT_FALSE(static_cast<bool>(engine.OnSkinChanged));
  // The skin in force is the one carried in the layout: its values, not a file's.
  const verbolo::SkinData& skin = engine.GetPeer().Look().Data();
  EXPECT_EQ(skin.ColorValue("FormBackgroundColor"), 15856113);
  EXPECT_EQ(skin.Integer("FormMinWidthInt"), 200);
  EXPECT_EQ(skin.Image("TitleBarLeftImage").height, 23);
}

TEST_F(SkinEngineSettingsTest, WindowIsSkinnedBeforeItIsFirstShown) {
  MainWindowUnderTest form;
  // Before the loop shows it: the skin is on, the layout's green is not the window's colour.
  ASSERT_FALSE(form.Window().get_visible());
  ASSERT_NE(form->suiSkinEngine1->GetPeer().SkinOf(form.Window()), nullptr);
  EXPECT_FALSE(form.Window().get_decorated()) << "the system draws no frame";
  EXPECT_FALSE(form->Scaled);
  EXPECT_FALSE(form->AutoScroll);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const Gdk::RGBA ground =
      form.Window().get_style_context()->get_background_color(Gtk::STATE_FLAG_NORMAL);
  G_GNUC_END_IGNORE_DEPRECATIONS
  const verbolo::Rgb green = verbolo::kForm1Properties.Color;
  ASSERT_NE(Pixel(green.red, green.green, green.blue), kFormBackground);
  EXPECT_EQ(FromRgba(ground), kFormBackground);

  form.Show();
  const Window xid = gdk_x11_window_get_xid(form.Window().get_window()->gobj());
  const ScreenRect outer = x11.Geometry(xid);
  EXPECT_EQ(outer.width, 751);
  EXPECT_EQ(outer.height, 576);
  verbolo::gtk::SkinnedWindow& skin = *form->suiSkinEngine1->GetPeer().SkinOf(form.Window());
  EXPECT_EQ(skin.ClientArea().get_allocated_width(), 743);
  EXPECT_EQ(skin.ClientArea().get_allocated_height(), 549);

  // The ground the window shows: the band inside the border and the tab row's free end, and
  // on the about page the page's own ground around the boxes.
  const auto [x, y] = ScreenOrigin(form.Window());
  ASSERT_TRUE(PumpUntilPixel(x11, x + 2, y + 300, kFormBackground, 0, 5000));
  const Pixel seen[] = {x11.PixelAt(x + 2, y + 300), x11.PixelAt(x + 745, y + 100),
                        x11.PixelAt(x + 300, y + 573), x11.PixelAt(x + 700, y + 30)};
  for (const Pixel& pixel : seen) EXPECT_EQ(pixel, kFormBackground);
}

TEST_F(SkinEngineSettingsTest, WindowCannotBeMadeSmallerThanTheSkinsLimits) {
  MainWindowUnderTest form;
  form.Show();
  const Window xid = gdk_x11_window_get_xid(form.Window().get_window()->gobj());
  // Asked by the program.
  form.Window().resize(50, 20);
  ASSERT_TRUE(PumpUntil([&] { return form.Window().get_allocated_width() < 751; }, 5000));
  PumpFor(200);
  ScreenRect rect = x11.Geometry(xid);
  EXPECT_EQ(rect.width, 200);
  EXPECT_EQ(rect.height, 66);

  // Dragged by the user from the bottom-right corner, far past the limits and back out.
  form.Window().resize(751, 576);
  ASSERT_TRUE(PumpUntil([&] { return x11.Geometry(xid).width == 751; }, 5000));
  rect = x11.Geometry(xid);
  x11.MovePointer(rect.x + rect.width - 2, rect.y + rect.height - 2);
  PumpFor(50);
  x11.Button(1, true);
  PumpFor(50);
  for (int step = 1; step <= 10; ++step) {
    x11.MovePointer(rect.x + rect.width - 2 - step * 80, rect.y + rect.height - 2 - step * 60);
    PumpFor(30);
  }
  EXPECT_TRUE(PumpUntil(
      [&] {
        const ScreenRect now = x11.Geometry(xid);
        return now.width == 200 && now.height == 66;
      },
      5000))
      << x11.Geometry(xid).width << "x" << x11.Geometry(xid).height;
  x11.MovePointer(rect.x + 400, rect.y + 300);
  PumpFor(50);
  x11.Button(1, false);
  EXPECT_TRUE(PumpUntil(
      [&] {
        const ScreenRect now = x11.Geometry(xid);
        return now.width == 402 && now.height == 302;
      },
      5000))
      << "the drag still sizes the window above the limits: " << x11.Geometry(xid).width << "x"
      << x11.Geometry(xid).height;
  EXPECT_EQ(x11.Geometry(xid).x, rect.x) << "the top-left corner stays";
  EXPECT_EQ(x11.Geometry(xid).y, rect.y);
}

TEST_F(SkinEngineSettingsTest, EnginesMessageComponentRunsFirstAndHandlesNoKey) {
  MainWindowUnderTest form;
  form.Show();
  form.Window().present();
  ASSERT_TRUE(PumpUntil([&] { return form.Window().is_active(); }, 3000));
  TApplicationEvents* hook = form->suiSkinEngine1->MessageHook();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->Owner(), static_cast<TComponent*>(form->suiSkinEngine1));

  struct Seen {
    const char* who;
    std::uint32_t message;
    bool handled_after;
  };
  std::vector<Seen> seen;
  auto engine_handler = hook->OnMessage;
  hook->OnMessage = [&](tagMSG& Msg, bool& Handled) {
    engine_handler(Msg, Handled);
    seen.push_back({"engine", Msg.message, Handled});
  };
  auto form_handler = form->ApplicationEvents1->OnMessage;
  form->ApplicationEvents1->OnMessage = [&](tagMSG& Msg, bool& Handled) {
    seen.push_back({"form", Msg.message, Handled});
    form_handler(Msg, Handled);
  };

  using namespace message_numbers;
  struct Case {
    const char* keys;
    std::uint32_t down;
  };
  // Plain keys, the keys a menu bar's shortcuts would use, and the menu bar's own key.
  const Case cases[] = {{"a", WM_KEYDOWN},        {"ctrl+n", WM_KEYDOWN}, {"alt+n", WM_SYSKEYDOWN},
                        {"alt+c", WM_SYSKEYDOWN}, {"F10", WM_SYSKEYDOWN}, {"Return", WM_KEYDOWN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    seen.clear();
    x11.Key(c.keys);
    // Every key of the combination has come up again.
    const auto keys = std::count(c.keys, c.keys + std::strlen(c.keys), '+') + 1;
    ASSERT_TRUE(PumpUntil(
        [&] {
          return std::count_if(seen.begin(), seen.end(), [](const Seen& s) {
                   return std::string(s.who) == "engine" &&
                          (s.message == WM_KEYUP || s.message == WM_SYSKEYUP);
                 }) == keys;
        },
        3000));
    int downs = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].message != c.down) continue;
      if (std::string(seen[i].who) != "engine") continue;
      ++downs;
      EXPECT_FALSE(seen[i].handled_after) << "the engine left the key-down unhandled";
      ASSERT_LT(i + 1, seen.size());
      EXPECT_EQ(std::string(seen[i + 1].who), "form") << "then ApplicationEvents1 sees it";
      EXPECT_EQ(seen[i + 1].message, c.down);
    }
    EXPECT_GE(downs, 1);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
      if (std::string(seen[i].who) == "form") {
        EXPECT_EQ(std::string(seen[i + 1].who), "engine") << "each message starts at the engine";
      }
    }
  }
  EXPECT_TRUE(form.Window().get_visible()) << "alt+c or any other key did not close the window";
  hook->OnMessage = engine_handler;
  form->ApplicationEvents1->OnMessage = form_handler;
}

}  // namespace
