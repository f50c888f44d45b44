#include "platform/gtk/skin/tab_control_skin.h"

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/tab_control_layout.h"

namespace verbolo::gtk {

namespace skin = verbolo::skin;

SkinTab::SkinTab(Gtk::Notebook& notebook, Gtk::Widget& page, const SkinLook& look,
                 const Glib::ustring& caption)
    : Gtk::Label(caption), notebook_(notebook), page_(page), look_(look) {
  set_name("SkinTab");
  set_xalign(0.5f);
  set_yalign(0.5f);
  // The theme's scroll arrows may make the row taller than the tab image; the tab keeps the
  // image's height and stands on the bar rather than stretching the image over the extra rows.
  set_valign(Gtk::ALIGN_END);
}

bool SkinTab::Selected() const { return notebook_.get_current_page() == notebook_.page_num(page_); }

void SkinTab::get_preferred_width_vfunc(int& minimum, int& natural) const {
  Gtk::Label::get_preferred_width_vfunc(minimum, natural);
  minimum = natural = skin::TabWidth(natural);
}

void SkinTab::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = look_.Data().Image(skin::kTabImage.entry).height;
}

bool SkinTab::ShowsFocusMark() const {
  // GTK's own notion of visible focus: the tab row holds the keyboard focus and its window
  // shows focus, which GTK turns on once the keyboard is used in it. The mark goes with the
  // page in front, as GTK moves the focused tab and the current page together.
  return Selected() && notebook_.has_visible_focus();
}

bool SkinTab::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int width = get_allocated_width(), height = get_allocated_height();
  DrawStretched(cr, look_.Surface(skin::kTabImage.entry, skin::TabCell(Selected())),
                skin::Rect{0, 0, width, height}, skin::kTabImage.kept);
  const bool drawn = Gtk::Label::on_draw(cr);  // the caption, centred
  // The tab's image covers the place where the notebook would draw its focus outline, so the
  // tab draws it itself, on top, in the style the skin's sheet gives the tab.
  if (ShowsFocusMark()) get_style_context()->render_focus(cr, 0, 0, width, height);
  return drawn;
}

TabControlSkin::TabControlSkin(Gtk::Notebook& notebook, const SkinLook& look)
    : notebook_(notebook), look_(look) {
  notebook_.get_style_context()->add_class(kStyleClass);
  for (int i = 0; i < notebook_.get_n_pages(); ++i) {
    Gtk::Widget* page = notebook_.get_nth_page(i);
    auto* tab =
        Gtk::make_managed<SkinTab>(notebook_, *page, look_, notebook_.get_tab_label_text(*page));
    tab->show();
    notebook_.set_tab_label(*page, *tab);
  }
  connections_.push_back(notebook_.signal_switch_page().connect(
      [this](Gtk::Widget*, guint) { notebook_.queue_draw(); }, true));
  connections_.push_back(
      notebook_.signal_draw().connect(sigc::mem_fun(*this, &TabControlSkin::DrawBar), true));
  // GTK redraws the row when its focus comes and goes, but not when the window starts showing
  // focus; the row follows its window for that.
  connections_.push_back(notebook_.signal_hierarchy_changed().connect(
      [this](Gtk::Widget*) { FollowFocusVisibility(); }));
  FollowFocusVisibility();
  notebook_.queue_resize();
}

void TabControlSkin::FollowFocusVisibility() {
  focus_visibility_.disconnect();
  if (auto* window = dynamic_cast<Gtk::Window*>(notebook_.get_toplevel())) {
    focus_visibility_ = window->property_focus_visible().signal_changed().connect(
        [this] { notebook_.queue_draw(); });
  }
}

TabControlSkin::~TabControlSkin() {
  focus_visibility_.disconnect();
  for (auto& connection : connections_) connection.disconnect();
  notebook_.get_style_context()->remove_class(kStyleClass);
  for (int i = 0; i < notebook_.get_n_pages(); ++i) {
    Gtk::Widget* page = notebook_.get_nth_page(i);
    if (auto* tab = dynamic_cast<SkinTab*>(notebook_.get_tab_label(*page))) {
      auto* label = Gtk::make_managed<Gtk::Label>(tab->get_text());
      label->show();
      notebook_.set_tab_label(*page, *label);
    }
  }
}

bool TabControlSkin::DrawBar(const Cairo::RefPtr<Cairo::Context>& cr) {
  Gtk::Widget* page = notebook_.get_nth_page(notebook_.get_current_page());
  if (!page) return false;
  // In the control's own coordinates.
  const Gtk::Allocation control = notebook_.get_allocation();
  const Gtk::Allocation area = page->get_allocation();
  const skin::Rect frame = skin::PageFrame({area.get_x() - control.get_x(),
                                            area.get_y() - control.get_y(), area.get_width(),
                                            area.get_height()});
  DrawStretched(cr, look_.Surface(skin::kTabBarImage.entry), skin::TabBar(frame),
                skin::kTabBarImage.kept);
  SetSourceColor(cr, look_.Colors().control_border);
  cr->set_line_width(1.0);
  cr->rectangle(frame.x + 0.5, frame.y + 0.5, frame.width - 1, frame.height - 1);
  cr->stroke();
  return false;
}

}  // namespace verbolo::gtk
