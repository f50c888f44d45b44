// The about page on the live main window, in-process: its elements (names, classes, parents,
// creation order, places, captions to the code point), how wide they are, that none takes the
// focus or reacts to clicks, that a small window clips rather than moves them, and a screenshot
// that shows the boxes and the two loose lines drawn where the layout puts them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "build_config.h"
#include "platform/application.h"
#include "platform/common/skin/group_box_layout.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/page_table.h"
// Xlib comes last: its macros clash with names in the headers above.
#include "tests/support/x11_client.h"

namespace {

using verbolo::gtk::GroupBoxWidget;
using verbolo::gtk::LabelWidget;
using verbolo::gtk::StaticTextWidget;
using verbolo::gtk::WidgetOf;

// The place of the about page, TabSheet9, in the page row.
const int kAboutPage = [] {
  for (const verbolo::PageRow& row : verbolo::kPageTable) {
    if (row.page == "TabSheet9") return row.position - 1;
  }
  return -1;
}();

enum class Kind { Label, StaticText, GroupBox };

// What the page must hold, written out here from the page's description rather than read from
// the program's own table. Counts are in code points.
struct Expected {
  const char* name;
  Kind kind;
  const char* parent;
  int left, top;
  int visible;          // caption length without the trailing spaces; 0: checked by pattern
  int trailing_spaces;  // ASCII spaces at the end
  int commas, stops;    // full-width U+FF0C and U+3002; -1: ours to choose
};

const Expected kExpected[] = {
    {"Label9", Kind::Label, "TabSheet9", 240, 467, 0, 7, 0, 0},
    {"Label10", Kind::Label, "TabSheet9", 224, 492, 0, 18, -1, -1},
    {"GroupBox1", Kind::GroupBox, "TabSheet9", 24, 40, 2, 0, 0, 0},
    {"StaticText1", Kind::StaticText, "GroupBox1", 16, 32, 53, 23, 3, 1},
    {"StaticText2", Kind::StaticText, "GroupBox1", 16, 56, 8, 35, 0, 1},
    {"GroupBox2", Kind::GroupBox, "TabSheet9", 24, 168, 4, 0, 0, 0},
    {"Label2", Kind::Label, "GroupBox2", 16, 32, 19, 38, 0, 1},
    {"Label3", Kind::Label, "GroupBox2", 16, 56, 41, 39, 5, 1},
    {"Label4", Kind::Label, "GroupBox2", 16, 80, 15, 31, 1, 1},
    {"GroupBox3", Kind::GroupBox, "TabSheet9", 24, 312, 4, 0, 0, 0},
    {"Label5", Kind::Label, "GroupBox3", 16, 32, 0, 7, 0, 0},
    {"Label6", Kind::Label, "GroupBox3", 16, 56, 0, 26, 2, 1},
    {"Label7", Kind::Label, "GroupBox3", 16, 80, 32, 23, 2, 1},
    {"Label8", Kind::Label, "GroupBox3", 16, 104, 48, 33, 3, 1},
};

int Count(const Glib::ustring& text, gunichar c) {
  int n = 0;
  for (gunichar u : text) n += u == c;
  return n;
}

int TrailingSpaces(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return static_cast<int>(text.size() - (last == std::string::npos ? 0 : last + 1));
}

std::string WithoutTrailingSpaces(const std::string& text) {
  return text.substr(0, text.size() - static_cast<std::size_t>(TrailingSpaces(text)));
}

bool IsCjk(gunichar c) { return c >= 0x4E00 && c <= 0x9FFF; }

class AboutPageTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    form_ = std::make_unique<MainWindowUnderTest>();
    for (Gtk::Widget* widget : Elements()) by_name_[widget->get_name()] = widget;
  }
  void TearDown() override { form_.reset(); }

  TForm1& form() { return **form_; }

  Gtk::Window& window() { return form_->Window(); }
  Gtk::EventBox& page() { return WidgetOf(*form().TabSheet9); }

  std::vector<Gtk::Widget*> Elements() {
    TForm1& f = form();
    const TControl* elements[] = {f.Label9,    f.Label10, f.GroupBox1, f.StaticText1, f.StaticText2,
                                  f.GroupBox2, f.Label2,  f.Label3,    f.Label4,      f.GroupBox3,
                                  f.Label5,    f.Label6,  f.Label7,    f.Label8};
    std::vector<Gtk::Widget*> widgets;
    for (const TControl* element : elements) widgets.push_back(&WidgetOf(*element));
    return widgets;
  }
  Gtk::Widget& Element(const std::string& name) { return *by_name_.at(name); }

  static std::string Caption(Gtk::Widget& widget) {
    if (auto* label = dynamic_cast<LabelWidget*>(&widget)) return label->get_text();
    if (auto* text = dynamic_cast<StaticTextWidget*>(&widget)) return text->Text().get_text();
    return dynamic_cast<GroupBoxWidget&>(widget).Caption();
  }

  // Where the element's top-left corner lies in its parent's client area: the page's surface
  // for the page's own elements, the box (caption band included) for a box's.
  std::pair<int, int> PlaceInParent(Gtk::Widget& widget) {
    int x = -1, y = -1;
    widget.translate_coordinates(*widget.get_parent(), 0, 0, x, y);
    return {x, y};
  }

  void ShowAboutPage() {
    form_->Show();
    form_->Tabs().set_current_page(kAboutPage);
    ASSERT_TRUE(PumpUntil([&] { return WidgetOf(*form().GroupBox1).get_mapped(); }, 5000));
    PumpFor(200);
  }

  std::unique_ptr<MainWindowUnderTest> form_;
  std::map<std::string, Gtk::Widget*> by_name_;
  X11Client x11_{TestEnvironment::Get().Display()};
};

TEST_F(AboutPageTest, ElementsHaveTheirNamesClassesParentsOrderAndPlaces) {
  ShowAboutPage();
  ASSERT_EQ(form().Scale().Scales(), false) << "this check runs at 96 dpi";
  Gtk::Widget* surface = page().get_child();
  ASSERT_NE(surface, nullptr);
  std::map<std::string, std::vector<std::string>> children_in_order;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    Gtk::Widget& widget = Element(e.name);
    EXPECT_EQ(widget.get_name(), e.name);
    switch (e.kind) {
      case Kind::Label:
        EXPECT_NE(dynamic_cast<LabelWidget*>(&widget), nullptr);
        EXPECT_NE(dynamic_cast<TLabel*>(form().FindComponent(e.name)), nullptr);
        break;
      case Kind::StaticText:
        EXPECT_NE(dynamic_cast<StaticTextWidget*>(&widget), nullptr);
        EXPECT_NE(dynamic_cast<TStaticText*>(form().FindComponent(e.name)), nullptr);
        break;
      case Kind::GroupBox:
        EXPECT_NE(dynamic_cast<GroupBoxWidget*>(&widget), nullptr);
        EXPECT_NE(dynamic_cast<TGroupBox*>(form().FindComponent(e.name)), nullptr);
        break;
    }
    Gtk::Widget* parent = std::string(e.parent) == "TabSheet9" ? surface : &Element(e.parent);
    EXPECT_EQ(widget.get_parent(), parent);
    children_in_order[e.parent].push_back(e.name);
    EXPECT_EQ(PlaceInParent(widget), std::make_pair(e.left, e.top));
  }
  // Each parent holds its elements in creation order, and nothing else.
  for (const auto& [parent_name, names] : children_in_order) {
    Gtk::Container* parent = parent_name == "TabSheet9"
                                 ? dynamic_cast<Gtk::Container*>(surface)
                                 : dynamic_cast<Gtk::Container*>(&Element(parent_name));
    std::vector<std::string> actual;
    for (Gtk::Widget* child : parent->get_children()) actual.push_back(child->get_name());
    EXPECT_EQ(actual, names) << parent_name;
  }
  // The group boxes keep their stored size.
  for (const auto& [name, height] :
       {std::pair{"GroupBox1", 97}, {"GroupBox2", 113}, {"GroupBox3", 137}}) {
    EXPECT_EQ(Element(name).get_allocated_width(), 689) << name;
    EXPECT_EQ(Element(name).get_allocated_height(), height) << name;
  }
}

TEST_F(AboutPageTest, ItsControlsAreSizedOnceTheWindowIsUpWithoutThePageBeingShown) {
  auto& surface = dynamic_cast<verbolo::gtk::ControlSurface&>(*page().get_child());
  Gtk::Widget& box = Element("GroupBox1");
  // Nothing of it is laid out while the window is made and not yet up.
  PumpFor(100);
  EXPECT_FALSE(surface.ControlsSized()) << "sized before the window was up";
  form_->Show();
  ASSERT_NE(form_->Tabs().get_current_page(), kAboutPage);
  // Then the first idle moment lays it out behind the front page, at its stored size.
  EXPECT_TRUE(PumpUntil([&] { return box.get_allocated_width() == 689; }, 5000))
      << "allocated " << box.get_allocated_width();
  EXPECT_TRUE(surface.ControlsSized());
  EXPECT_FALSE(box.get_mapped());
  // Placed as well: an unmapped widget's place is its allocation's, from the surface's.
  const Gtk::Allocation line = Element("Label9").get_allocation();
  EXPECT_EQ(std::make_pair(line.get_x() - surface.get_allocation().get_x(),
                           line.get_y() - surface.get_allocation().get_y()),
            std::make_pair(240, 467));
}

TEST_F(AboutPageTest, CaptionsHoldTheExactTextAndEveryTrailingSpace) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const std::string caption = Caption(Element(e.name));
    const Glib::ustring text(caption);
    ASSERT_TRUE(text.validate());
    EXPECT_EQ(TrailingSpaces(caption), e.trailing_spaces);
    const Glib::ustring visible(WithoutTrailingSpaces(caption));
    if (e.visible) {
      EXPECT_EQ(static_cast<int>(visible.size()), e.visible);
    }
    if (e.commas >= 0) {
      EXPECT_EQ(Count(text, 0xFF0C), e.commas) << "full-width commas";
      EXPECT_EQ(Count(text, 0x3002), e.stops) << "ideographic full stops";
    }
    if (e.kind != Kind::GroupBox && e.commas + e.stops > 0) {
      EXPECT_EQ(caption.find(','), std::string::npos) << "an ASCII comma in Chinese text";
    }
  }
  EXPECT_EQ(Caption(Element("GroupBox1")), "说明");
  EXPECT_EQ(Caption(Element("GroupBox2")), "友情提示");
  EXPECT_EQ(Caption(Element("GroupBox3")), "作者信息");

  // "1. " and "2. " are ASCII with one space; "3." runs straight into the Chinese text.
  EXPECT_EQ(Caption(Element("Label2")).rfind("1. ", 0), 0u);
  EXPECT_EQ(Caption(Element("Label3")).rfind("2. ", 0), 0u);
  const Glib::ustring tip3(Caption(Element("Label4")));
  EXPECT_EQ(tip3.substr(0, 2), "3.");
  EXPECT_TRUE(IsCjk(tip3[2]));
  EXPECT_EQ(Glib::ustring(Caption(Element("Label2"))).size(), 57u);

  const std::string community = std::string("http://") + verbolo::build_config::kCommunityDomain;
  const std::string product = verbolo::build_config::kProductDomain;
  struct Pattern {
    const char* name;
    std::string pattern;
  } patterns[] = {
      {"Label5", "作者：[^ ]+ QQ:[0-9]+   E-mail:[^ @]+@" +
                     std::regex_replace(product, std::regex("\\."), "\\.") + " {7}"},
      {"Label6", "这次将是本软件的最后一次更新，个人将转于QUORRIL\\( " +
                     std::regex_replace(community, std::regex("\\."), "\\.") +
                     " \\)纯英语平台的建设，喜欢的朋友也支持一下。 {26}"},
      {"Label9", "官方网址：http://" + std::regex_replace(product, std::regex("\\."), "\\.") +
                     " （原http://[a-z0-9.-]+\\.[a-z]+/[^/ ）]+） {7}"},
  };
  for (const Pattern& p : patterns) {
    EXPECT_TRUE(std::regex_match(Caption(Element(p.name)), std::regex(p.pattern)))
        << p.name << ": \"" << Caption(Element(p.name)) << "\"";
  }
  EXPECT_EQ(Caption(Element("Label9")).find("www."), std::string::npos);
  // The terms of use: one sentence, ending in an ideographic full stop.
  const Glib::ustring terms(WithoutTrailingSpaces(Caption(Element("Label10"))));
  EXPECT_EQ(Count(terms, 0x3002), 1);
  EXPECT_EQ(terms[terms.size() - 1], gunichar{0x3002});
  EXPECT_EQ(Count(terms, ' '), 0);
}

TEST_F(AboutPageTest, LinesAreAsWideAsTheirWholeCaptionAndStaticTextsPadded) {
  ShowAboutPage();
  for (const Expected& e : kExpected) {
    if (e.kind == Kind::GroupBox) continue;
    SCOPED_TRACE(e.name);
    Gtk::Widget& widget = Element(e.name);
    const int pad = e.kind == Kind::StaticText ? 2 * StaticTextWidget::kPadding : 0;
    const std::string caption = Caption(widget);
    int whole_w = 0, whole_h = 0, visible_w = 0, visible_h = 0;
    widget.create_pango_layout(caption)->get_pixel_size(whole_w, whole_h);
    widget.create_pango_layout(WithoutTrailingSpaces(caption))
        ->get_pixel_size(visible_w, visible_h);
    EXPECT_EQ(widget.get_allocated_width(), whole_w + pad);
    EXPECT_GT(widget.get_allocated_width(), visible_w + pad) << "the trailing spaces are cut";
    EXPECT_EQ(widget.get_allocated_height(), whole_h + pad) << "one line";
  }
}

TEST_F(AboutPageTest, NothingOnThePageTakesTheFocusOrReactsToClicks) {
  ShowAboutPage();
  window().present();
  PumpUntil([&] { return window().is_active(); }, 3000);
  auto on_page = [&](Gtk::Widget* widget) {
    return widget && (widget == &page() || widget->is_ancestor(page()));
  };
  for (Gtk::Widget* widget : Elements()) {
    EXPECT_FALSE(widget->get_can_focus()) << widget->get_name();
  }
  EXPECT_FALSE(page().get_child()->get_can_focus());

  // Tab and Shift+Tab from the tab row never land on the page.
  form_->Tabs().grab_focus();
  PumpFor(50);
  for (const char* key : {"Tab", "Tab", "Tab", "shift+Tab", "shift+Tab", "Tab"}) {
    x11_.Key(key);
    PumpFor(60);
    EXPECT_FALSE(on_page(window().get_focus()))
        << "after " << key << ": " << window().get_focus()->get_name();
  }

  // A click on each element changes nothing: focus, page, captions and places stay.
  form_->Tabs().grab_focus();
  PumpFor(50);
  std::map<std::string, std::pair<std::string, std::pair<int, int>>> before;
  for (Gtk::Widget* widget : Elements()) {
    before[widget->get_name()] = {Caption(*widget), PlaceInParent(*widget)};
  }
  int origin_x = 0, origin_y = 0;
  window().get_window()->get_origin(origin_x, origin_y);
  for (Gtk::Widget* widget : Elements()) {
    int x = 0, y = 0;
    widget->translate_coordinates(window(), 6, widget->get_allocated_height() / 2, x, y);
    x11_.Click(1, origin_x + x, origin_y + y);
    x11_.Click(3, origin_x + x, origin_y + y);
    PumpFor(60);
    EXPECT_EQ(window().get_focus(), &form_->Tabs()) << widget->get_name();
  }
  EXPECT_EQ(form_->Tabs().get_current_page(), kAboutPage);
  for (Gtk::Widget* widget : Elements()) {
    EXPECT_EQ(before[widget->get_name()], std::make_pair(Caption(*widget), PlaceInParent(*widget)))
        << widget->get_name();
  }
}

TEST_F(AboutPageTest, ASmallWindowClipsThePageAndStaticText1IsClippedByItsBox) {
  ShowAboutPage();
  // StaticText1's window lies inside GroupBox1's, which is 689 wide and so clips it: with
  // 12-pixel Chinese glyphs the text reaches past the box's right edge (16 + 709 = 725); how far
  // it reaches depends on the font in use.
  Gtk::Widget& text = Element("StaticText1");
  Gtk::Widget& box = Element("GroupBox1");
  ASSERT_TRUE(box.get_has_window());
  EXPECT_EQ(text.get_window()->get_parent(), box.get_window());
  EXPECT_EQ(box.get_window()->get_width(), 689);

  std::map<std::string, std::tuple<int, int, int, int>> normal;
  for (Gtk::Widget* widget : Elements()) {
    const auto [x, y] = PlaceInParent(*widget);
    normal[widget->get_name()] = {x, y, widget->get_allocated_width(),
                                  widget->get_allocated_height()};
  }
  window().resize(400, 300);
  ASSERT_TRUE(PumpUntil([&] { return window().get_allocated_width() == 400; }, 5000));
  PumpFor(100);
  EXPECT_LT(page().get_allocated_width(), 400);
  for (Gtk::Widget* widget : Elements()) {
    const auto [x, y] = PlaceInParent(*widget);
    EXPECT_EQ(normal[widget->get_name()],
              std::make_tuple(x, y, widget->get_allocated_width(), widget->get_allocated_height()))
        << widget->get_name() << " moved, wrapped or shrank";
  }
}

// A screen rectangle of the page's part that a widget covers.
struct Area {
  int x, y, width, height;
};

class Screenshot {
 public:
  explicit Screenshot(Gtk::Window& window) {
    int x = 0, y = 0;
    window.get_window()->get_origin(x, y);
    origin_x_ = x;
    origin_y_ = y;
    pixels_ = Gdk::Pixbuf::create(Gdk::Window::get_default_root_window(), x, y,
                                  window.get_allocated_width(), window.get_allocated_height());
  }
  Area Of(Gtk::Widget& widget, Gtk::Window& window) const {
    int x = 0, y = 0;
    widget.translate_coordinates(window, 0, 0, x, y);
    return {x, y, widget.get_allocated_width(), widget.get_allocated_height()};
  }
  std::array<int, 3> At(int x, int y) const {
    const guint8* p =
        pixels_->get_pixels() + y * pixels_->get_rowstride() + x * pixels_->get_n_channels();
    return {p[0], p[1], p[2]};
  }
  // How many pixels of the window-relative area differ from colour.
  int Differing(const Area& area, std::array<int, 3> colour) const {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) n += At(x, y) != colour;
    }
    return n;
  }

 private:
  int origin_x_ = 0, origin_y_ = 0;
  Glib::RefPtr<Gdk::Pixbuf> pixels_;
};

TEST_F(AboutPageTest, TheBoxesAndLooseLinesAreDrawnWhereTheLayoutPutsThem) {
  ShowAboutPage();
  PumpFor(300);  // the first frame of the page after it came to the front
  Gtk::Window& window = this->window();
  const Screenshot shot(window);
  const Area page_area = shot.Of(page(), window);
  // The page's ground: its top-left corner, above and left of everything on it.
  const auto ground = shot.At(page_area.x + 4, page_area.y + 4);
  // Empty bands: above the first box, between the boxes, left of the boxes.
  const Area empty[] = {{page_area.x, page_area.y, page_area.width, 38},
                        {page_area.x, page_area.y + 139, page_area.width, 27},
                        {page_area.x, page_area.y + 283, page_area.width, 27},
                        {page_area.x, page_area.y, 22, 460}};
  for (const Area& a : empty) EXPECT_EQ(shot.Differing(a, ground), 0) << a.y;

  for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
    SCOPED_TRACE(name);
    const Area box = shot.Of(Element(name), window);
    EXPECT_EQ(box.x - page_area.x, 24);
    // The frame: its left, right and bottom edges are lines, the inside next to them is not.
    const int middle = box.y + box.height / 2;
    EXPECT_NE(shot.At(box.x, middle), ground) << "left edge";
    EXPECT_NE(shot.At(box.x + box.width - 1, middle), ground) << "right edge";
    EXPECT_NE(shot.At(box.x + box.width / 2, box.y + box.height - 1), ground) << "bottom edge";
    EXPECT_EQ(shot.At(box.x + 3, middle), shot.At(box.x + 5, middle)) << "inside the frame";
    // The caption's ink at the top left, set into the top edge.
    EXPECT_GT(shot.Differing({box.x + verbolo::skin::kGroupCaptionLeft, box.y, 40, 14}, ground), 10);
  }
  // Each loose line: ink where its visible text is, nothing over its trailing spaces, and
  // nothing just above or below it.
  for (const char* name : {"Label9", "Label10"}) {
    SCOPED_TRACE(name);
    Gtk::Widget& label = Element(name);
    const Area line = shot.Of(label, window);
    int visible_w = 0, visible_h = 0;
    label.create_pango_layout(WithoutTrailingSpaces(Caption(label)))
        ->get_pixel_size(visible_w, visible_h);
    EXPECT_GT(shot.Differing({line.x, line.y, visible_w, line.height}, ground), 50);
    EXPECT_EQ(
        shot.Differing({line.x + visible_w + 2, line.y, line.width - visible_w - 2, line.height},
                       ground),
        0);
    EXPECT_EQ(shot.Differing({line.x - 10, line.y - 4, line.width + 20, 3}, ground), 0);
  }
}

}  // namespace
