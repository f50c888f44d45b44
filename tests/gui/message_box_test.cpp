// The default error report as a desktop's standard message box: the error icon left of the
// text, the text exactly as given in the window's ordinary font, one OK button of the standard
// width, the box as wide as its text up to a share of the screen, centred over the window that
// was active (or the screen), with and without a window manager; and how it closes.
#include "platform/gtk/message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/message_box_geometry.h"
#include "platform/error_report.h"
#include "platform/gtk/display_resolution.h"
#include "tests/support/gui_session.h"
#include "tests/support/modal_script.h"
#include "tests/support/test_environment.h"
#include "tests/support/window_manager.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

#include "tests/support/x11_client.h"

namespace {

constexpr char kCaption[] = "Verbolo英语聊天室 3.0 Beta 2";

verbolo::gtk::MessageBoxDialog* OpenBox() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    auto* box = dynamic_cast<verbolo::gtk::MessageBoxDialog*>(window);
    if (box && box->get_mapped()) return box;
  }
  return nullptr;
}

Window XidOf(Gtk::Window& window) { return GDK_WINDOW_XID(window.get_window()->gobj()); }

Gtk::Button* OnlyButton(verbolo::gtk::MessageBoxDialog& box) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const std::vector<Gtk::Widget*> children = box.get_action_area()->get_children();
  G_GNUC_END_IGNORE_DEPRECATIONS
  return children.size() == 1 ? dynamic_cast<Gtk::Button*>(children[0]) : nullptr;
}

// A widget's rectangle in its window's coordinates.
Gdk::Rectangle InWindow(Gtk::Widget& widget) {
  int x = 0, y = 0;
  widget.translate_coordinates(*widget.get_toplevel(), 0, 0, x, y);
  return Gdk::Rectangle(x, y, widget.get_allocated_width(), widget.get_allocated_height());
}

// The attributes that would make text bold, larger or smaller than the font it is set in.
std::vector<std::string> FontChangingAttributes(PangoAttrList* list) {
  std::vector<std::string> found;
  if (!list) return found;
  GSList* attributes = pango_attr_list_get_attributes(list);
  for (GSList* item = attributes; item; item = item->next) {
    const auto* attribute = static_cast<PangoAttribute*>(item->data);
    switch (attribute->klass->type) {
      case PANGO_ATTR_WEIGHT:
        found.push_back("weight");
        break;
      case PANGO_ATTR_SIZE:
      case PANGO_ATTR_ABSOLUTE_SIZE:
        found.push_back("size");
        break;
      case PANGO_ATTR_SCALE:
        found.push_back("scale");
        break;
      case PANGO_ATTR_FONT_DESC:
        found.push_back("font");
        break;
      default:
        break;
    }
  }
  g_slist_free_full(attributes, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
  return found;
}

// A window's rectangle on the screen with the frame a window manager has put around it.
ScreenRect WithFrame(X11Client& x11, Window window) {
  ScreenRect r = x11.Geometry(window);
  const auto extents = x11.CardinalProperty(window, "_NET_FRAME_EXTENTS");
  if (extents.size() == 4) {  // left, right, top, bottom
    r.x -= static_cast<int>(extents[0]);
    r.y -= static_cast<int>(extents[2]);
    r.width += static_cast<int>(extents[0] + extents[1]);
    r.height += static_cast<int>(extents[2] + extents[3]);
  }
  return r;
}

// What a test reads off an open box.
struct SeenBox {
  std::string text;
  std::string icon;
  ScreenRect outer;             // the box on the screen
  ScreenRect outer_with_frame;  // and with a window manager's frame, if it has one
  bool skinned = false;
  Gdk::Rectangle icon_at;  // in the box's coordinates
  Gdk::Rectangle text_at;  // in the box's coordinates
  Gdk::Rectangle button_at;
  int text_lines = 0;
  int unwrapped_text_width = 0;  // the text laid out in one line per line of its own
  std::vector<std::string> font_attributes;
  Pango::FontDescription text_font, box_font;
  bool owner_disabled = false;
};

SeenBox Read(X11Client& x11, verbolo::gtk::MessageBoxDialog& box, Gtk::Window* owner) {
  SeenBox seen;
  seen.text = box.Text();
  seen.icon = box.Icon().property_icon_name().get_value();
  seen.outer = x11.Geometry(XidOf(box));
  seen.outer_with_frame = WithFrame(x11, XidOf(box));
  seen.skinned = !box.get_decorated();
  Gtk::Label& label = box.TextLabel();
  seen.icon_at = InWindow(box.Icon());
  seen.text_at = InWindow(label);
  if (Gtk::Button* button = OnlyButton(box)) seen.button_at = InWindow(*button);
  seen.text_lines = label.get_layout()->get_line_count();
  auto one_line = label.create_pango_layout(label.get_text());
  int height = 0;
  one_line->get_pixel_size(seen.unwrapped_text_width, height);
  seen.font_attributes = FontChangingAttributes(label.get_attributes().gobj());
  for (const std::string& found :
       FontChangingAttributes(label.get_layout()->get_attributes().gobj())) {
    seen.font_attributes.push_back("layout " + found);
  }
  seen.text_font = label.get_style_context()->get_font();
  seen.box_font = box.get_style_context()->get_font();
  seen.owner_disabled = owner && !owner->get_sensitive();
  return seen;
}

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override { StartApplication(); }

  // Shows the main window at a place away from the screen's centre and makes it active.
  void ShowOwnerAt(int x, int y) {
    form_ = std::make_unique<MainWindowUnderTest>();
    form_->Window().move(x, y);
    form_->Show();
    form_->Window().present();
    ASSERT_TRUE(PumpUntil([&] { return form_->Window().is_active(); }, 5000));
    ASSERT_TRUE(PumpUntil(
        [&] {
          const ScreenRect r = x11.Geometry(XidOf(form_->Window()));
          return r.x == x && r.y == y;
        },
        5000))
        << "the main window did not go to " << x << "," << y;
  }

  // Reports text as the default error report does, reads the box once it has settled on the
  // screen and answers it.
  std::optional<SeenBox> Report(const std::string& text) {
    std::optional<SeenBox> seen;
    std::optional<ScreenRect> last;
    int same_in_a_row = 0;
    // Settled: shown, and in the same place, frame and all, a few looks running.
    auto settled = [&] {
      verbolo::gtk::MessageBoxDialog* box = OpenBox();
      if (!box || box->TextLabel().get_allocated_width() <= 1) return false;
      if (!x11.Viewable(XidOf(*box))) return false;
      const ScreenRect now = WithFrame(x11, XidOf(*box));
      const bool same = last && last->x == now.x && last->y == now.y && last->width == now.width &&
                        last->height == now.height;
      same_in_a_row = same ? same_in_a_row + 1 : 0;
      last = now;
      return same_in_a_row >= 3;
    };
    Gtk::Window* owner = form_ ? &form_->Window() : nullptr;
    auto read_and_answer = [&] {
      seen = Read(x11, *OpenBox(), owner);
      OpenBox()->response(Gtk::RESPONSE_OK);
      return true;
    };
    ModalScript script({settled, read_and_answer}, 15000);
    verbolo::ShowModalErrorBox(kCaption, text);
    EXPECT_FALSE(script.TimedOut()) << "stopped at step " << script.StepsDone();
    return seen;
  }

  ScreenRect Screen() {
    ::Display* display = x11.Raw();
    return {0, 0, DisplayWidth(display, DefaultScreen(display)),
            DisplayHeight(display, DefaultScreen(display))};
  }

  X11Client x11{TestEnvironment::Get().Display()};
  std::unique_ptr<MainWindowUnderTest> form_;
};

struct TextCase {
  const char* name;
  std::string text;
  int lines;  // as shown; 0: more than one, the text being longer than the widest box allows
};

const TextCase kTextCases[] = {
    {"Short", "Access violation.", 1},
    {"Sentence", "The request was refused by the server, so the page could not be opened.", 1},
    {"LongerSentence",
     "The request was refused by the server, so the page could not be opened; the other pages "
     "go on loading.",
     1},
    {"Chinese", "无法打开此地址:服务器拒绝了请求。", 1},
    {"Lines",
     "Exception EOleSysError in module verbolo at 0001A2B3.\r\nNot enough memory resources are "
     "available to complete this operation.\r\n",
     3},  // the two lines and the empty one after the last line break
    {"Long",
     "A long message: " + std::string(60, 'x') +
         " and then many words that go on and on, well past what one line of a box may hold "
         "on this screen, so that the box must wrap them at its widest and grow downwards "
         "instead, as a message box on a desktop does with a long text like this one, which "
         "keeps going for a while longer still to be sure of it.",
     0},
};

TEST_F(MessageBoxTest, TheTextIsPlainBesideTheIconAndTheBoxFollowsItsWidth) {
  ShowOwnerAt(40, 60);
  const int ppi = verbolo::gtk::DisplayPixelsPerInch(Gdk::Screen::get_default());
  const int widest = verbolo::WidestMessageBox({0, 0, Screen().width, Screen().height});
  const int button_width = verbolo::ScaledToDisplay(verbolo::kMessageBoxMeasures.button_width, ppi);
  std::vector<SeenBox> boxes;
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    const std::optional<SeenBox> seen = Report(c.text);
    ASSERT_TRUE(seen);
    boxes.push_back(*seen);
    EXPECT_EQ(seen->text, c.text) << "shown exactly";
    EXPECT_EQ(seen->icon, "dialog-error");

    // The window's own font, neither bold nor resized.
    EXPECT_TRUE(seen->font_attributes.empty()) << seen->font_attributes.front();
    EXPECT_EQ(seen->text_font.get_weight(), Pango::WEIGHT_NORMAL);
    EXPECT_EQ(seen->text_font.get_size(), seen->box_font.get_size());
    EXPECT_EQ(seen->text_font.get_family(), seen->box_font.get_family());

    // The icon on the left, the text to its right, both above the button.
    EXPECT_LE(seen->icon_at.get_x() + seen->icon_at.get_width(), seen->text_at.get_x());
    EXPECT_LT(seen->icon_at.get_x(), seen->outer.width / 4);
    EXPECT_LE(seen->text_at.get_y() + seen->text_at.get_height(), seen->button_at.get_y());
    EXPECT_LE(seen->icon_at.get_y() + seen->icon_at.get_height(), seen->button_at.get_y());

    // One button of the standard width, at the bottom right.
    EXPECT_EQ(seen->button_at.get_width(), button_width);
    EXPECT_GT(seen->button_at.get_x(), seen->outer.width / 2);
    EXPECT_LE(seen->button_at.get_x() + seen->button_at.get_width(), seen->outer.width - 4);
    EXPECT_GE(seen->button_at.get_x() + seen->button_at.get_width(), seen->outer.width - 30);

    // The box no wider than the text needs, and never wider than its share of the screen.
    EXPECT_LE(seen->outer.width, widest);
    if (c.lines == 0) {
      EXPECT_GT(seen->text_lines, 1);
      EXPECT_GE(seen->outer.width, widest - 2) << "wrapped at the widest, not narrower";
    } else {
      EXPECT_EQ(seen->text_lines, c.lines) << "not wrapped";
      EXPECT_GE(seen->text_at.get_width(), seen->unwrapped_text_width);
    }
  }
  ASSERT_EQ(boxes.size(), std::size(kTextCases));
  const SeenBox &shorter = boxes[1], &longer = boxes[2];
  EXPECT_LT(boxes[0].outer.width, shorter.outer.width);
  EXPECT_EQ(longer.outer.width - shorter.outer.width,
            longer.unwrapped_text_width - shorter.unwrapped_text_width)
      << "the box grows with its text";
  EXPECT_GT(boxes[5].outer.height, boxes[1].outer.height);
}

enum class Owner {
  Shown,   // the main window is up and active
  Hidden,  // it exists but does not show yet, as when its creation fails
  Absent,  // there is none, as for the last-chance report (and so no skin either)
};

struct PlacementCase {
  const char* name;
  bool window_manager;
  Owner owner;
};

class MessageBoxPlacementTest : public MessageBoxTest,
                                public testing::WithParamInterface<PlacementCase> {};

TEST_P(MessageBoxPlacementTest, TheBoxOpensCentredOverItsOwnerOrTheScreen) {
  const PlacementCase c = GetParam();
  std::unique_ptr<WindowManager> wm;
  if (c.window_manager) wm = std::make_unique<WindowManager>(x11);
  if (c.owner == Owner::Shown) ShowOwnerAt(70, 50);
  if (c.owner == Owner::Hidden) form_ = std::make_unique<MainWindowUnderTest>();
  const ScreenRect over =
      c.owner == Owner::Shown ? WithFrame(x11, XidOf(form_->Window())) : Screen();
  for (const char* text : {"Access violation.", "无法打开此地址:服务器拒绝了请求,请稍后再试。"}) {
    SCOPED_TRACE(text);
    const std::optional<SeenBox> seen = Report(text);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->skinned, c.owner != Owner::Absent);
    const ScreenRect box = seen->outer_with_frame;
    // Twice the distance between the centres: within a pixel either way.
    const int dx = (2 * box.x + box.width) - (2 * over.x + over.width);
    const int dy = (2 * box.y + box.height) - (2 * over.y + over.height);
    EXPECT_LE(std::abs(dx), 2) << "box at x " << box.x << " width " << box.width;
    EXPECT_LE(std::abs(dy), 2) << "box at y " << box.y << " height " << box.height;
    if (c.owner == Owner::Shown) {
      EXPECT_TRUE(seen->owner_disabled);
    }
  }
  form_.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxPlacementTest,
    testing::Values(PlacementCase{"OverTheWindow", false, Owner::Shown},
                    PlacementCase{"OverTheScreenBeforeTheWindowShows", false, Owner::Hidden},
                    PlacementCase{"OverTheScreenWithoutWindow", false, Owner::Absent},
                    PlacementCase{"OverTheWindowManaged", true, Owner::Shown},
                    PlacementCase{"OverTheScreenBeforeTheWindowShowsManaged", true, Owner::Hidden},
                    PlacementCase{"OverTheScreenWithoutWindowManaged", true, Owner::Absent}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct ClosingCase {
  const char* name;
  const char* key;  // nothing: closed by the session's end instead
};

class MessageBoxClosingTest : public MessageBoxTest,
                              public testing::WithParamInterface<ClosingCase> {};

TEST_P(MessageBoxClosingTest, TheBoxClosesAndTheWindowGetsItsFocusBack) {
  const ClosingCase c = GetParam();
  ShowOwnerAt(40, 60);
  // The user has typed in the window before, so the toolkit's record of the user's last input is
  // a real time, older than later changes of focus, rather than "now".
  GdkDisplay* display = gdk_display_get_default();
  const guint32 used_before = gdk_x11_display_get_user_time(display);
  x11.Hold("shift", true);
  x11.Hold("shift", false);
  ASSERT_TRUE(
      PumpUntil([&] { return gdk_x11_display_get_user_time(display) != used_before; }, 3000));
  Gtk::Widget& focused = form_->Tabs();
  focused.grab_focus();
  ASSERT_TRUE(PumpUntil([&] { return focused.has_focus(); }, 3000));
  bool disabled_while_up = false, took_keyboard = false;
  auto box_has_keyboard = [] {
    verbolo::gtk::MessageBoxDialog* box = OpenBox();
    return box && box->is_active();
  };
  auto close_it = [&] {
    took_keyboard = true;
    disabled_while_up = !form_->Window().get_sensitive();
    if (c.key) {
      x11.Key(c.key);
    } else {
      verbolo::CloseAllErrorBoxes();
    }
    return true;
  };
  ModalScript script({box_has_keyboard, close_it}, 15000);
  verbolo::ShowModalErrorBox(kCaption, "Closing.");
  EXPECT_FALSE(script.TimedOut()) << "stopped at step " << script.StepsDone();
  EXPECT_TRUE(took_keyboard) << "the box had the keyboard";
  EXPECT_TRUE(disabled_while_up);
  EXPECT_FALSE(OpenBox());
  EXPECT_TRUE(form_->Window().get_sensitive());
  EXPECT_TRUE(PumpUntil([&] { return form_->Window().is_active(); }, 3000));
  EXPECT_EQ(form_->Window().get_focus(), &focused);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MessageBoxClosingTest,
    testing::Values(ClosingCase{"Enter", "Return"}, ClosingCase{"Escape", "Escape"},
                    ClosingCase{"Space", "space"}, ClosingCase{"SessionEnd", nullptr}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

}  // namespace
