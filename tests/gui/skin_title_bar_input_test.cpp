// The skinned title bar and window menu of the live main window under real XTest input: the
// buttons' hot and pressed cells and their commands on release, dragging, both double clicks,
// the window menu from the icon (at once, a double click still closing), the right button and
// Alt+Space, and its items and access keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/gui/skin_screen.h"
#include "tests/support/gui_session.h"
#include "tests/support/process_tools.h"
#include "tests/support/test_environment.h"
#include "tests/support/window_manager.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>

namespace {

// The X server's clock now, in the terms input events are stamped in: a property change on a
// window of the test's own comes back stamped with it.
Time ServerTime(X11Client& x11) {
  ::Display* display = x11.Raw();
  const Window window = XCreateSimpleWindow(display, x11.Root(), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  const Atom clock = XInternAtom(display, "VERBOLO_TEST_CLOCK", False);
  XChangeProperty(display, window, clock, XA_STRING, 8, PropModeReplace, nullptr, 0);
  XEvent event;
  XWindowEvent(display, window, PropertyChangeMask, &event);
  XDestroyWindow(display, window);
  return event.xproperty.time;
}

// While it lives, the double-click time is long.
class LongerDoubleClickTime {
 public:
  static constexpr int kMilliseconds = 4000;
  LongerDoubleClickTime() : before_(settings_->property_gtk_double_click_time().get_value()) {
    settings_->property_gtk_double_click_time() = kMilliseconds;
  }
  ~LongerDoubleClickTime() { settings_->property_gtk_double_click_time() = before_; }

 private:
  Glib::RefPtr<Gtk::Settings> settings_ = Gtk::Settings::get_default();
  int before_;
};

class SkinTitleBarInputTest : public testing::Test {
 protected:
  void SetUp() override { StartApplication(); }
  void TearDown() override {
    close_requests_.disconnect();
    // A menu left open would take the next test's input.
    if (form_) form()->suiSkinEngine1->GetPeer().WindowMenu().popdown();
    form_.reset();
  }

  void ShowForm() {
    form_ = std::make_unique<MainWindowUnderTest>();
    form_->Show();
    window().present();
    ASSERT_TRUE(PumpUntil([&] { return window().is_active(); }, 3000));
    // The close request the system title bar would send: noted here, and stopped before the
    // form's own handler, which would end the test process's loop.
    close_requests_ = window().signal_delete_event().connect(
        [this](GdkEventAny*) {
          ++closes_;
          return true;
        },
        false);
    skin_ = form()->suiSkinEngine1->GetPeer().SkinOf(window());
    ASSERT_NE(skin_, nullptr);
    xid_ = gdk_x11_window_get_xid(window().get_window()->gobj());
  }

  TForm1* form() { return &**form_; }
  Gtk::Window& window() { return form_->Window(); }
  verbolo::gtk::SkinTitleBar& bar() { return skin_->TitleBar(); }
  // A point of the title bar on the screen.
  std::pair<int, int> OnBar(int x, int y) {
    const auto [ox, oy] = ScreenOrigin(bar());
    return {ox + x, oy + y};
  }
  std::pair<int, int> Centre(verbolo::skin::TitleButton button) {
    const Gdk::Rectangle r = *bar().ButtonRect(button);
    return OnBar(r.get_x() + r.get_width() / 2, r.get_y() + r.get_height() / 2);
  }
  // Whether the button shows cell `cell` of TitleBarButtonImage.
  bool Shows(verbolo::skin::TitleButton button, int cell) {
    const Gdk::Rectangle r = *bar().ButtonRect(button);
    const auto [x, y] = OnBar(r.get_x(), r.get_y());
    const verbolo::SkinImage image =
        form()->suiSkinEngine1->GetPeer().Look().Data().Image("TitleBarButtonImage").Cell(cell);
    const ScreenArea screen(x11, x, y, 17, 17);
    for (int py = 0; py < 17; ++py) {
      for (int px = 0; px < 17; ++px) {
        if (!(screen.At(px, py) == *ImagePixel(image, px, py))) return false;
      }
    }
    return true;
  }
  bool MenuOpen() { return form()->suiSkinEngine1->GetPeer().WindowMenu().get_visible(); }
  // Open and its window mapped on the X server.
  bool MenuMapped() {
    if (!MenuOpen()) return false;
    Gtk::Widget* top = form()->suiSkinEngine1->GetPeer().WindowMenu().get_toplevel();
    return top->get_window() && x11.Viewable(gdk_x11_window_get_xid(top->get_window()->gobj()));
  }
  // The menu's window on the screen, once it is mapped.
  std::optional<ScreenRect> MenuOnScreen() {
    if (!PumpUntil([&] { return MenuOpen() && !x11.MappedPopups().empty(); }, 3000)) {
      return std::nullopt;
    }
    PumpFor(100);
    Gtk::Widget* top = form()->suiSkinEngine1->GetPeer().WindowMenu().get_toplevel();
    return x11.Geometry(gdk_x11_window_get_xid(top->get_window()->gobj()));
  }
  // The menu that a click on the icon (or Alt+Space) opens: at the client area's top-left
  // corner, for the main window.
  void ExpectMenuAtClientAreaCorner(const ScreenRect& shown) {
    const auto [cx, cy] = ScreenOrigin(skin_->ClientArea());
    EXPECT_EQ(shown.x, cx);
    EXPECT_EQ(shown.y, cy);
    EXPECT_EQ(form()->suiSkinEngine1->GetPeer().WindowMenu().Target(), &window());
  }

  X11Client x11{TestEnvironment::Get().Display()};
  std::unique_ptr<MainWindowUnderTest> form_;
  verbolo::gtk::SkinnedWindow* skin_ = nullptr;
  Window xid_ = 0;
  int closes_ = 0;
  sigc::connection close_requests_;
};

TEST_F(SkinTitleBarInputTest, ButtonsShowHotAndPressedCellsAndActOnReleaseOverThem) {
  ShowForm();
  struct Case {
    verbolo::skin::TitleButton button;
    int normal;
  };
  for (const Case& c : {Case{verbolo::skin::TitleButton::Close, 16},
                        Case{verbolo::skin::TitleButton::Minimize, 13}}) {
    SCOPED_TRACE(c.normal == 16 ? "close" : "minimize");
    ASSERT_TRUE(PumpUntil([&] { return Shows(c.button, c.normal); }, 3000)) << "normal cell";
    const auto [x, y] = Centre(c.button);
    // Along the bar onto the button, as a hand moves: coming straight from the client area, the
    // toolkit under Xvfb may hold the first motion event back until the next button event.
    x11.MovePointer(x - 100, y);
    PumpFor(100);
    x11.MovePointer(x, y);
    EXPECT_TRUE(PumpUntil([&] { return Shows(c.button, c.normal + 1); }, 3000)) << "hot cell";
    x11.Button(1, true);
    EXPECT_TRUE(PumpUntil([&] { return Shows(c.button, c.normal + 2); }, 3000)) << "pressed cell";
    // Leaving the button with the button held: nothing happens on release elsewhere.
    x11.MovePointer(x - 200, y);
    EXPECT_TRUE(PumpUntil([&] { return Shows(c.button, c.normal); }, 3000))
        << "normal again off the button";
    x11.Button(1, false);
    PumpFor(300);
    EXPECT_EQ(closes_, 0);
    EXPECT_FALSE(window().get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED);
  }
  // Pressed and released over close: the window gets the system's close request.
  const auto [x, y] = Centre(verbolo::skin::TitleButton::Close);
  x11.Click(1, x, y);
  EXPECT_TRUE(PumpUntil([&] { return closes_ == 1; }, 3000));
  EXPECT_FALSE(MenuOpen());
}

TEST_F(SkinTitleBarInputTest, MinimiseButtonIconifiesTheWindow) {
  WindowManager wm(x11);
  ShowForm();
  const auto [x, y] = Centre(verbolo::skin::TitleButton::Minimize);
  x11.Click(1, x, y);
  EXPECT_TRUE(PumpUntil(
      [&] { return (window().get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED) != 0; },
      5000));
  const auto wm_state = x11.CardinalProperty(xid_, "WM_STATE");
  ASSERT_FALSE(wm_state.empty());
  EXPECT_EQ(wm_state[0], 3u) << "IconicState";
  EXPECT_EQ(closes_, 0);
}

TEST_F(SkinTitleBarInputTest, PressOnTheBarDragsTheWindow) {
  ShowForm();
  const ScreenRect before = x11.Geometry(xid_);
  const auto [x, y] = OnBar(300, 11);
  x11.MovePointer(x, y);
  PumpFor(50);
  x11.Button(1, true);
  PumpFor(50);
  for (int step = 1; step <= 8; ++step) {
    x11.MovePointer(x + step * 10, y + step * 5);
    PumpFor(30);
  }
  x11.Button(1, false);
  EXPECT_TRUE(PumpUntil(
      [&] {
        const ScreenRect now = x11.Geometry(xid_);
        return now.x == before.x + 80 && now.y == before.y + 40;
      },
      5000))
      << x11.Geometry(xid_).x << "," << x11.Geometry(xid_).y;
  EXPECT_EQ(x11.Geometry(xid_).width, before.width);
  EXPECT_EQ(x11.Geometry(xid_).height, before.height);
  EXPECT_EQ(closes_, 0);
}

TEST_F(SkinTitleBarInputTest, DoubleClickOnTheBarDoesNothingAndOnTheIconCloses) {
  ShowForm();
  const ScreenRect before = x11.Geometry(xid_);
  const auto state_before = window().get_window()->get_state();
  auto [x, y] = OnBar(300, 11);
  x11.Click(1, x, y, 2);
  // Nothing may follow within twice the double-click time.
  PumpFor(800);
  const ScreenRect after = x11.Geometry(xid_);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(window().get_window()->get_state(), state_before);
  EXPECT_EQ(closes_, 0);
  EXPECT_FALSE(MenuOpen());

  std::tie(x, y) = OnBar(bar().IconRect().get_x() + 8, bar().IconRect().get_y() + 8);
  x11.Click(1, x, y, 2);
  EXPECT_TRUE(PumpUntil([&] { return closes_ == 1; }, 3000));
  PumpFor(800);
  EXPECT_FALSE(MenuOpen()) << "the double click does not also open the window menu";
  EXPECT_EQ(closes_, 1);
}

TEST_F(SkinTitleBarInputTest, IconOpensTheMenuOnTheFirstClickAndItsDoubleClickStillCloses) {
  // A long double-click time, so that "at once" and "after the double-click time" stand far
  // apart whatever the load on the machine; it is the user's setting and may be anything.
  const LongerDoubleClickTime double_click;
  ShowForm();
  guint32 press_time = 0;
  sigc::connection presses = bar().signal_button_press_event().connect(
      [&](GdkEventButton* event) {
        if (event->type == GDK_BUTTON_PRESS && event->button == 1) press_time = event->time;
        return false;
      },
      false);
  const auto [x, y] = OnBar(bar().IconRect().get_x() + 8, bar().IconRect().get_y() + 8);
  x11.Click(1, x, y);
  ASSERT_TRUE(PumpUntil([&] { return MenuMapped(); }, LongerDoubleClickTime::kMilliseconds));
  const Time mapped = ServerTime(x11);
  ASSERT_NE(press_time, 0u) << "the press reached the title bar";
  EXPECT_LT(mapped - press_time, Time{LongerDoubleClickTime::kMilliseconds})
      << "the menu is up before a double click could have been made";
  PumpFor(100);
  EXPECT_TRUE(MenuOpen()) << "the click's release leaves the menu open";
  EXPECT_EQ(closes_, 0);

  // A click elsewhere on the bar, soon after, is no double click: it only closes the menu.
  const auto [away_x, away_y] = OnBar(300, 11);
  x11.Click(1, away_x, away_y);
  EXPECT_TRUE(PumpUntil([&] { return !MenuOpen(); }, 3000));
  PumpFor(200);
  EXPECT_EQ(closes_, 0);

  // Open again; the second click of a double click, while the menu is up, closes the window.
  const guint32 first_press = press_time;
  x11.Click(1, x, y);
  ASSERT_TRUE(PumpUntil([&] { return MenuMapped(); }, LongerDoubleClickTime::kMilliseconds));
  ASSERT_NE(press_time, first_press) << "the new press reached the title bar";
  PumpFor(100);
  x11.Click(1, x, y);
  ASSERT_LT(ServerTime(x11) - press_time, Time{LongerDoubleClickTime::kMilliseconds})
      << "the two clicks make a double click";
  EXPECT_TRUE(PumpUntil([&] { return closes_ == 1; }, 3000))
      << "the menu does not swallow the double click";
  EXPECT_TRUE(PumpUntil([&] { return !MenuOpen(); }, 3000));
  PumpFor(200);
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(MenuOpen());
  presses.disconnect();
}

TEST_F(SkinTitleBarInputTest, IconClickOpensTheWindowMenuAtTheClientAreasCorner) {
  ShowForm();
  verbolo::gtk::SkinWindowMenu& menu = form()->suiSkinEngine1->GetPeer().WindowMenu();
  const auto [ix, iy] = OnBar(bar().IconRect().get_x() + 8, bar().IconRect().get_y() + 8);
  x11.Click(1, ix, iy);
  const auto shown = MenuOnScreen();
  ASSERT_TRUE(shown);
  ExpectMenuAtClientAreaCorner(*shown);

  // Its items, access keys marked, and which of them the main window offers.
  std::vector<Gtk::Widget*> items = menu.get_children();
  ASSERT_EQ(items.size(), 4u);
  struct Item {
    const char* label;  // empty: the separator
    bool sensitive;
  };
  const Item expected[] = {
      {"Mi_nimize", true}, {"Ma_ximize/Restore", false}, {"", true}, {"_Close", true}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    auto* item = dynamic_cast<Gtk::MenuItem*>(items[i]);
    ASSERT_NE(item, nullptr);
    if (*expected[i].label == '\0') {
      EXPECT_NE(dynamic_cast<Gtk::SeparatorMenuItem*>(item), nullptr);
      continue;
    }
    EXPECT_EQ(item->get_label(), expected[i].label);
    EXPECT_TRUE(item->get_use_underline());
    EXPECT_EQ(item->get_sensitive(), expected[i].sensitive);
  }
  // The menu is drawn in the skin's menu colours: its ground left of the items' text.
  const Pixel ground = FromRgba(form()->suiSkinEngine1->GetPeer().Look().Colors().menu_background);
  EXPECT_EQ(x11.PixelAt(shown->x + shown->width - 4, shown->y + shown->height / 2), ground);

  // The access key of Close closes the window, as the system menu's does.
  x11.Key("c");
  EXPECT_TRUE(PumpUntil([&] { return closes_ == 1 && !MenuOpen(); }, 3000));
}

TEST_F(SkinTitleBarInputTest, AltSpaceOpensTheWindowMenuWhereTheIconDoesAndOtherSpacesDoNot) {
  ShowForm();
  verbolo::gtk::SkinWindowMenu& menu = form()->suiSkinEngine1->GetPeer().WindowMenu();
  for (const char* keys : {"space", "ctrl+space", "alt+shift+space"}) {
    x11.Key(keys);
    PumpFor(300);
    EXPECT_FALSE(MenuOpen()) << keys;
  }
  x11.Key("alt+space");
  const auto shown = MenuOnScreen();
  ASSERT_TRUE(shown);
  ExpectMenuAtClientAreaCorner(*shown);
  EXPECT_TRUE(menu.MinimizeItem().get_sensitive());
  EXPECT_FALSE(menu.MaximizeItem().get_sensitive());
  EXPECT_TRUE(menu.CloseItem().get_sensitive());
  // The keyboard goes on in the menu: Close's access key closes the window.
  x11.Key("c");
  EXPECT_TRUE(PumpUntil([&] { return closes_ == 1 && !MenuOpen(); }, 3000));
}

TEST_F(SkinTitleBarInputTest, RightPressOnTheBarOpensTheMenuAtThePointerButNotOnButtonsOrIcon) {
  ShowForm();
  const auto [close_x, close_y] = Centre(verbolo::skin::TitleButton::Close);
  const auto [icon_x, icon_y] = OnBar(bar().IconRect().get_x() + 8, bar().IconRect().get_y() + 8);
  for (const auto& [x, y] : {std::pair{close_x, close_y}, std::pair{icon_x, icon_y}}) {
    x11.Click(3, x, y);
    PumpFor(300);
    EXPECT_FALSE(MenuOpen()) << "no menu from the right button at " << x << "," << y;
  }
  const auto [x, y] = OnBar(420, 9);
  x11.MovePointer(x, y);
  x11.Button(3, true);
  const auto shown = MenuOnScreen();
  x11.Button(3, false);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->x, x);
  EXPECT_EQ(shown->y, y);
  PumpFor(200);
  EXPECT_TRUE(MenuOpen()) << "the menu stays open after the release";
  x11.Key("Escape");
  EXPECT_TRUE(PumpUntil([&] { return !MenuOpen(); }, 3000));
  EXPECT_EQ(closes_, 0);
}

}  // namespace
