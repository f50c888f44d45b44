// Dialog boxes under the skin: the default error report (shown from inside its own modal loop)
// with its title bar, ground and push button drawn from ButtonImage, close giving Cancel; the
// window menu from Alt+Space; a page's alert() in a pane; a window tagged with DisabledTag
// keeping its ordinary look; and the engine switched off and on again with the main window and
// a dialog open.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/common/message_box_geometry.h"
#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/display_resolution.h"
#include "platform/gtk/message_box.h"
#include "platform/gtk/skin/tab_control_skin.h"
#include "platform/gtk/widget_tag.h"
#include "tests/gui/skin_screen.h"
#include "tests/support/gui_session.h"
#include "tests/support/modal_script.h"
#include "tests/support/process_tools.h"
#include "tests/support/test_environment.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

namespace {

using verbolo::gtk::GroupBoxWidget;
using verbolo::gtk::WidgetOf;

// The ground colour of skinned windows, compared exactly with pixels read off the screen. The
// button check also expects it wherever ButtonImage is see-through.
constexpr Pixel kFormBackground{0xF1, 0xF1, 0xF1};

// Goes through the program's toplevel windows for a mapped box with this exact title, so an error
// report and a page's alert are told apart by title. Null means that none is up, which the tests
// also wait for as the sign that a box has closed.
verbolo::gtk::MessageBoxDialog* OpenMessageBox(const std::string& title) {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    auto* box = dynamic_cast<verbolo::gtk::MessageBoxDialog*>(window);
    if (box && box->get_mapped() && box->get_title() == title) return box;
  }
  return nullptr;
}

Gtk::Button* FirstActionButton(Gtk::Dialog& dialog) {
  // GTK 3 marks get_action_area as deprecated. The two macros silence the warning at compile time
  // only, so returning from inside the loop skips nothing at run time.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  for (Gtk::Widget* child : dialog.get_action_area()->get_children()) {
    if (auto* button = dynamic_cast<Gtk::Button*>(child)) return button;
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  return nullptr;
}

// The push button's frame shows ButtonImage's cell: the kept 4-pixel rim 1:1 at the corners and
// the top and bottom edges stretched between them (the caption stays in the middle).
bool ButtonShowsCell(X11Client& x11, Gtk::Button& button, const verbolo::SkinImage& cell,
                     std::string* why) {
  // Samples the top left and bottom right corners, where a button pixel must equal the cell pixel
  // at the same distance from that corner, and every seventh column of the four top rows between
  // them. Returns at the first mismatch.
  const int w = button.get_allocated_width(), h = button.get_allocated_height();
  const auto [bx, by] = ScreenOrigin(button);
  // Coordinates given to At count from the button's top left corner, as the button's own do.
  const ScreenArea screen(x11, bx, by, w, h);
  auto expect = [&](int x, int y, int sx, int sy) {
    const auto image = ImagePixel(cell, sx, sy);
    // See-through pixels show the dialog's ground.
    const Pixel wanted = image ? *image : kFormBackground;
    if (screen.At(x, y) == wanted) return true;
    // Callers poll this function while a repaint is pending. Each mismatch replaces the text, so
    // after a timeout it describes the latest one; a match leaves the text as it was.
    if (why) {
      std::ostringstream text;
      text << "at " << x << "," << y << ": " << screen.At(x, y) << " not " << wanted;
      *why = text.str();
    }
    return false;
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (!expect(x, y, x, y)) return false;
      if (!expect(w - 4 + x, h - 4 + y, cell.width - 4 + x, cell.height - 4 + y)) return false;
    }
    for (int x = 4; x < w - 4; x += 7) {
      // Maps a column between the rims to the cell's middle part, rounding down. For a button 80
      // wide and a cell 20 wide, x = 39 gives 4 + 35 * 12 / 72 = 9, and the last sample, x = 74,
      // gives 15, the last column before the right rim. At a width of 8 the loop does not run, so
      // nothing is divided by zero.
      const int sx = 4 + (x - 4) * (cell.width - 8) / (w - 8);
      if (!expect(x, y, sx, y)) return false;
    }
  }
  return true;
}

// Each test starts with a fresh main window that is shown and active, because the dialogs are
// opened over it and the skin engine is reached through its form.
class SkinDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    form_ = std::make_unique<MainWindowUnderTest>();
    form_->Show();
    main_window().present();
    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can count on an
    // active main window.
    ASSERT_TRUE(PumpUntil([&] { return main_window().is_active(); }, 3000));
  }
  void TearDown() override { form_.reset(); }

  // The first star gives the MainWindowUnderTest, the second the form it wraps. What this and the
  // accessors below return is usable only until TearDown resets form_.
  TForm1* form() { return &**form_; }
  Gtk::Window& main_window() { return form_->Window(); }
  TsuiSkinEngine& engine() { return *form()->suiSkinEngine1; }
  TsuiSkinEngine::Peer& engine_peer() { return engine().GetPeer(); }

  // Checks a dialog wearing the skin: title bar with only a close button, no icon, the ground.
  void ExpectSkinnedDialog(Gtk::Window& dialog) {
    // An ASSERT here leaves this helper, not the test that called it; the test goes on with the
    // failure recorded. The dialog must already be painted, since pixels are read below without
    // waiting, so callers first wait for its ground colour.
    verbolo::gtk::SkinnedWindow* skin = engine_peer().SkinOf(dialog);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(dialog.get_decorated());
    verbolo::gtk::SkinTitleBar& bar = skin->TitleBar();
    EXPECT_EQ(bar.get_allocated_height(), 23);
    EXPECT_FALSE(bar.ShowsIcon());
    EXPECT_EQ(bar.CaptionLeft(), 5);
    EXPECT_TRUE(bar.ButtonRect(verbolo::skin::TitleButton::Close));
    EXPECT_FALSE(bar.ButtonRect(verbolo::skin::TitleButton::Minimize));
    EXPECT_FALSE(bar.ButtonRect(verbolo::skin::TitleButton::Maximize));
    const auto [x, y] = ScreenOrigin(dialog);
    const int h = dialog.get_allocated_height();
    // The first point is 2 pixels in at half the dialog's height, on the left band. The second, at
    // row 30, lies below the 23-pixel title bar.
    EXPECT_EQ(x11.PixelAt(x + 2, y + h / 2), kFormBackground) << "band";
    EXPECT_EQ(x11.PixelAt(x + 6, y + 30), kFormBackground) << "ground";
    const Gdk::Rectangle close = *bar.ButtonRect(verbolo::skin::TitleButton::Close);
    // The close button's right edge stays 5 pixels from the bar's right end, the same margin the
    // caption has on the left.
    EXPECT_EQ(close.get_x() + close.get_width(), bar.get_allocated_width() - 5);
  }

  // Declared before form_, so that it is destroyed after it.
  X11Client x11{TestEnvironment::Get().Display()};
  std::unique_ptr<MainWindowUnderTest> form_;
};

// The report runs its own modal loop, so the test body cannot act while the box is up. The
// script's steps do it from inside that loop: each is tried until it returns true, then the next
// one starts, and box and ok carry what early steps found to later ones.
TEST_F(SkinDialogsTest, DefaultErrorReportIsSkinnedAndItsCloseButtonGivesCancel) {
  const std::string title = Application->Title();
  const verbolo::SkinImage& buttons = engine_peer().Look().Data().Image("ButtonImage");
  const verbolo::SkinImage normal = buttons.Cell(1), hot = buttons.Cell(2);
  verbolo::gtk::MessageBoxDialog* box = nullptr;
  Gtk::Button* ok = nullptr;
  std::vector<int> responses;
  std::string why;
  bool checked = false;
  ModalScript script(
      {
          [&] {
            box = OpenMessageBox(title);
            // The final 0 allows no waiting here, as the script repeats the step anyway.
            return box && PumpUntilPixel(x11, ScreenOrigin(*box).first + 2,
                                         ScreenOrigin(*box).second + 30, kFormBackground, 0, 0);
          },
          [&] {
            // Connected before anything is clicked. Collecting the codes in a list lets the test
            // see a response that comes twice, not just the last one.
            box->signal_response().connect([&](int response) { responses.push_back(response); });
            ExpectSkinnedDialog(*box);
            // If there is no button, ok stays null, the next step keeps returning false and the
            // script times out there.
            ok = FirstActionButton(*box);
            checked = true;
            return true;
          },
          [&] { return ok && ButtonShowsCell(x11, *ok, normal, &why); },
          [&] {
            const auto [x, y] = ScreenOrigin(*ok);
            // Hovering is enough for the hot cell; the step after this one waits for the repaint.
            x11.MovePointer(x + ok->get_allocated_width() / 2, y + ok->get_allocated_height() / 2);
            return true;
          },
          [&] { return ButtonShowsCell(x11, *ok, hot, &why); },
          [&] {
            verbolo::gtk::SkinTitleBar& bar = engine_peer().SkinOf(*box)->TitleBar();
            const Gdk::Rectangle r = *bar.ButtonRect(verbolo::skin::TitleButton::Close);
            // ButtonRect is in the title bar's coordinates, so the bar's screen origin is added,
            // not the dialog's. The 8 pixels move the click inside the button.
            const auto [x, y] = ScreenOrigin(bar);
            x11.Click(1, x + r.get_x() + 8, y + r.get_y() + 8);
            return true;
          },
          [&] { return !responses.empty(); },
      },
      15000);
  // Thrown from an idle handler, so the exception leaves a main loop callback while PumpUntil
  // below is running, with the script already waiting for the box.
  Glib::signal_idle().connect_once([] { throw std::runtime_error("Skinned report"); });
  // Longer than the script's 15000, so the script gives up first and the failure message can name
  // the step where it stopped.
  EXPECT_TRUE(PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 20000));
  EXPECT_FALSE(script.TimedOut()) << "stopped at step " << script.StepsDone() << " " << why;
  EXPECT_TRUE(checked);
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0], Gtk::RESPONSE_CANCEL);
  EXPECT_TRUE(PumpUntil([&] { return !OpenMessageBox(title); }, 3000));
  EXPECT_NE(hot.argb, normal.argb) << "the two cells differ, so the hover check means something";
}

TEST_F(SkinDialogsTest, APagesAlertArrivesInASkinnedDialog) {
  TestEnvironment::Get().Web().SetPage(
      "http://www.verbolo.com/verbolo/",
      PageSpec{.body = "<html><body><script>alert('来自网页');</script></body></html>"});
  form()->WebBrowser2->Navigate(u"http://www.verbolo.com/verbolo/");
  verbolo::gtk::MessageBoxDialog* alert = nullptr;
  // The wait ends with the alert still open, so this test drives the box in a straight line and
  // needs no ModalScript. The long limit covers loading the page.
  ASSERT_TRUE(PumpUntil(
      [&] {
        return (alert = OpenMessageBox(verbolo::gtk::browser_texts::kScriptDialogTitle)) != nullptr;
      },
      30000));
  EXPECT_EQ(alert->Text(), "来自网页");
  const auto [x, y] = ScreenOrigin(*alert);
  ASSERT_TRUE(PumpUntilPixel(x11, x + 2, y + 30, kFormBackground, 0, 3000));
  ExpectSkinnedDialog(*alert);
  Gtk::Button* ok = FirstActionButton(*alert);
  ASSERT_NE(ok, nullptr);
  // A message box like the error report: its icon, and a push button of the standard size.
  EXPECT_EQ(alert->IconKind(), verbolo::gtk::MessageBoxIcon::Warning);
  // The expected size follows the resolution of the screen the box is on, so the check does not
  // assume 96 pixels per inch.
  const int ppi = verbolo::gtk::DisplayPixelsPerInch(alert->get_screen());
  EXPECT_EQ(ok->get_allocated_width(),
            verbolo::ScaledToDisplay(verbolo::kMessageBoxMeasures.button_width, ppi));
  EXPECT_EQ(ok->get_allocated_height(),
            verbolo::ScaledToDisplay(verbolo::kMessageBoxMeasures.button_height, ppi));
  std::string why;
  EXPECT_TRUE(PumpUntil(
      [&] {
        return ButtonShowsCell(x11, *ok, engine_peer().Look().Data().Image("ButtonImage").Cell(1),
                               &why);
      },
      3000))
      << why;
  verbolo::gtk::SkinTitleBar& bar = engine_peer().SkinOf(*alert)->TitleBar();
  const Gdk::Rectangle r = *bar.ButtonRect(verbolo::skin::TitleButton::Close);
  const auto [bx, by] = ScreenOrigin(bar);
  x11.Click(1, bx + r.get_x() + 8, by + r.get_y() + 8);
  EXPECT_TRUE(PumpUntil(
      [&] { return !OpenMessageBox(verbolo::gtk::browser_texts::kScriptDialogTitle); }, 5000));
}

TEST_F(SkinDialogsTest, AWindowTaggedWithDisabledTagKeepsItsOrdinaryLook) {
  struct Case {
    int tag;
    bool skinned;
  };
  // Case 0 sets no tag at all, 9999 keeps the ordinary look, and 9998 shows that a tag as such
  // does not switch the skin off, not even a neighbouring value.
  for (const Case& c : {Case{0, true}, Case{9999, false}, Case{9998, true}}) {
    SCOPED_TRACE(c.tag);
    for (bool is_dialog : {true, false}) {
      std::unique_ptr<Gtk::Window> window;
      if (is_dialog) {
        window = std::make_unique<Gtk::Dialog>("Tagged", main_window());
      } else {
        window = std::make_unique<Gtk::Window>();
      }
      window->set_default_size(300, 200);
      // Tagged before show, so the tag is already in place when the window is first mapped.
      if (c.tag) verbolo::gtk::SetWidgetTag(GTK_WIDGET(window->gobj()), c.tag);
      window->show();
      ASSERT_TRUE(PumpUntil([&] { return window->get_mapped(); }, 3000));
      EXPECT_EQ(engine_peer().SkinOf(*window) != nullptr, c.skinned)
          << (is_dialog ? "dialog" : "window");
      EXPECT_EQ(window->get_decorated(), !c.skinned);
      window->hide();
      window.reset();
      // Lets events left over from the destroyed window be handled before the next one opens.
      PumpFor(50);
    }
  }
}

// The skin moves a dialog's content into its frame; the dialog's keyboard must not notice.
TEST_F(SkinDialogsTest, KeysAnswerASkinnedDialogAsTheyAnswerAnOrdinaryOne) {
  struct Case {
    const char* keys;
    int response;
  };
  // Both looks are held to the same table of responses: tag 0 leaves the dialog skinned, 9999
  // leaves it ordinary.
  for (int tag : {0, 9999}) {
    // Return presses the default button set below. Escape makes GTK close the dialog as if its
    // window were deleted, hence the delete event code and not Cancel.
    for (const Case& c : {Case{"Return", Gtk::RESPONSE_OK}, Case{"Escape", Gtk::RESPONSE_DELETE_EVENT}}) {
      SCOPED_TRACE(std::string(c.keys) + (tag ? ", unskinned" : ", skinned"));
      Gtk::MessageDialog dialog(main_window(), "Go on?", false, Gtk::MESSAGE_QUESTION,
                                Gtk::BUTTONS_OK_CANCEL, true);
      if (tag) verbolo::gtk::SetWidgetTag(GTK_WIDGET(dialog.gobj()), tag);
      dialog.set_default_response(Gtk::RESPONSE_OK);
      // Zero stands for no answer yet. GTK's predefined response codes are negative, so it cannot
      // be mistaken for one.
      int response = 0;
      dialog.signal_response().connect([&](int r) { response = r; });
      dialog.show();
      ASSERT_TRUE(PumpUntil([&] { return dialog.get_mapped(); }, 3000));
      EXPECT_EQ(engine_peer().SkinOf(dialog) != nullptr, tag == 0);
      // With no window manager, the keyboard follows the window asked to have the focus.
      dialog.present();
      // The key goes to whichever window has the keyboard; sent too early, it would reach the main
      // window instead.
      ASSERT_TRUE(PumpUntil([&] { return dialog.is_active(); }, 3000));
      x11.Key(c.keys);
      EXPECT_TRUE(PumpUntil([&] { return response != 0; }, 3000));
      EXPECT_EQ(response, c.response);
    }
  }
}

TEST_F(SkinDialogsTest, AltSpaceOpensTheWindowMenuOfASkinnedDialogWhoseCloseGivesCancel) {
  Gtk::MessageDialog dialog(main_window(), "Go on?", false, Gtk::MESSAGE_QUESTION,
                            Gtk::BUTTONS_OK_CANCEL, true);
  int response = 0;
  dialog.signal_response().connect([&](int r) { response = r; });
  dialog.show();
  ASSERT_TRUE(PumpUntil([&] { return dialog.get_mapped(); }, 3000));
  ASSERT_NE(engine_peer().SkinOf(dialog), nullptr);
  dialog.present();
  ASSERT_TRUE(PumpUntil([&] { return dialog.is_active(); }, 3000));
  verbolo::gtk::SkinWindowMenu& menu = engine_peer().WindowMenu();
  x11.Key("alt+space");
  // The widget counts as visible before the X server has mapped its window, so both are awaited
  // before a key is sent to the menu.
  ASSERT_TRUE(PumpUntil([&] { return menu.get_visible() && !x11.MappedPopups().empty(); }, 3000));
  // The menu is got from the engine and not from the dialog, so the test checks which window it
  // will act on.
  EXPECT_EQ(menu.Target(), &dialog);
  // A dialog box shows only a close button, so only Close is offered.
  EXPECT_FALSE(menu.MinimizeItem().get_sensitive());
  EXPECT_FALSE(menu.MaximizeItem().get_sensitive());
  EXPECT_TRUE(menu.CloseItem().get_sensitive());
  // A plain c chooses Close in the open menu. The answer is Cancel, as from the title bar's close
  // button, while Escape gives the delete event code.
  x11.Key("c");
  EXPECT_TRUE(PumpUntil([&] { return response != 0; }, 3000));
  EXPECT_EQ(response, Gtk::RESPONSE_CANCEL);
  EXPECT_FALSE(menu.get_visible());
}

// True when every page's label is a SkinTab and the notebook has the skin's style class. With no
// pages the class alone decides.
bool TabsSkinned(Gtk::Notebook& tabs) {
  for (int i = 0; i < tabs.get_n_pages(); ++i) {
    if (!dynamic_cast<verbolo::gtk::SkinTab*>(tabs.get_tab_label(*tabs.get_nth_page(i))))
      return false;
  }
  return tabs.get_style_context()->has_class(verbolo::gtk::TabControlSkin::kStyleClass);
}

// Not simply the opposite of TabsSkinned: a notebook with one label swapped and the others not
// fails both, so a half-finished switch is noticed.
bool TabsPlain(Gtk::Notebook& tabs) {
  for (int i = 0; i < tabs.get_n_pages(); ++i) {
    Gtk::Widget* label = tabs.get_tab_label(*tabs.get_nth_page(i));
    // The second cast turns away a SkinTab even if it also passes as a Gtk::Label.
    if (!dynamic_cast<Gtk::Label*>(label) || dynamic_cast<verbolo::gtk::SkinTab*>(label))
      return false;
  }
  return !tabs.get_style_context()->has_class(verbolo::gtk::TabControlSkin::kStyleClass);
}

TEST_F(SkinDialogsTest, SwitchingTheEngineOffGivesTheSystemLookBackAndOnSkinsAgain) {
  Gtk::MessageDialog dialog(main_window(), "Open while the skin changes");
  dialog.set_title("Skin switch");
  dialog.show();
  ASSERT_TRUE(PumpUntil([&] { return dialog.get_mapped(); }, 3000));
  ASSERT_NE(engine_peer().SkinOf(dialog), nullptr);
  // Read while the tabs are skinned, to compare after each switch: the labels are replaced by
  // other widgets both ways, and the captions must survive that.
  std::vector<std::string> captions;
  for (int i = 0; i < form_->Tabs().get_n_pages(); ++i) {
    captions.push_back(form_->Tabs().get_tab_label_text(*form_->Tabs().get_nth_page(i)));
  }
  // Collected once for all rounds, so the test relies on the group boxes staying the same widgets
  // while their frame colours come and go.
  GroupBoxWidget* boxes[] = {&WidgetOf(*form()->GroupBox1), &WidgetOf(*form()->GroupBox2),
                             &WidgetOf(*form()->GroupBox3)};

  // The second round switches off a skin that was put on while the windows were already open, not
  // when they were first shown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine().SetActive(false);
    PumpFor(200);
    EXPECT_FALSE(engine().Active());
    // The cast gives both pointers one type, without which the braced list would not compile.
    for (Gtk::Window* window : {&main_window(), static_cast<Gtk::Window*>(&dialog)}) {
      EXPECT_EQ(engine_peer().SkinOf(*window), nullptr);
      EXPECT_TRUE(window->get_decorated());
      EXPECT_FALSE(
          window->get_style_context()->has_class(verbolo::gtk::SkinnedWindow::kStyleClass));
    }
    EXPECT_EQ(main_window().get_child(), &form_->Tabs()) << "no title bar or frame around it";
    EXPECT_TRUE(TabsPlain(form_->Tabs()));
    for (GroupBoxWidget* box : boxes) EXPECT_FALSE(box->HasFrameColors()) << box->get_name();
    // The dialog must stay open while its frame is taken away.
    EXPECT_TRUE(dialog.get_mapped());

    engine().SetActive(true);
    PumpFor(200);
    for (Gtk::Window* window : {&main_window(), static_cast<Gtk::Window*>(&dialog)}) {
      EXPECT_NE(engine_peer().SkinOf(*window), nullptr);
      EXPECT_FALSE(window->get_decorated());
    }
    // The title buttons are chosen again for each window: the main window gets its minimize button
    // back, the dialog still has none.
    EXPECT_EQ(engine_peer().SkinOf(main_window())->TitleBar().Buttons().minimize, true);
    EXPECT_EQ(engine_peer().SkinOf(dialog)->TitleBar().Buttons().minimize, false);
    EXPECT_TRUE(TabsSkinned(form_->Tabs()));
    for (GroupBoxWidget* box : boxes) EXPECT_TRUE(box->HasFrameColors()) << box->get_name();
    for (int i = 0; i < form_->Tabs().get_n_pages(); ++i) {
      EXPECT_EQ(form_->Tabs().get_tab_label_text(*form_->Tabs().get_nth_page(i)), captions[i]);
    }
    // Drawn with the skin again: the form's title bar and band.
    const auto [x, y] = ScreenOrigin(main_window());
    const verbolo::SkinImage& left = engine_peer().Look().Data().Image("TitleBarLeftImage");
    // ImagePixel gives no value for a see-through pixel, so the point sampled must be an opaque
    // one. The image is drawn 1:1 from the window's corner here, so the same offsets, 2 and 12,
    // serve for screen and image.
    EXPECT_TRUE(PumpUntilPixel(x11, x + 2, y + 12, *ImagePixel(left, 2, 12), 0, 3000));
    EXPECT_TRUE(PumpUntilPixel(x11, x + 2, y + 300, kFormBackground, 0, 3000));
  }
  dialog.hide();
}

}  // namespace
