/*
 * Builds the GTK widgets behind labels, static texts and group boxes, and hands captions to them
 * through their peers. ControlSurface puts off the layout of its children: the first map of the
 * surface or an idle moment after its window is mapped, whichever comes first, lets the next size
 * allocation reach them. GroupBoxWidget keeps its caption's Pango layout between drawings; sizing
 * makes it, drawing uses it, and a new caption, style or text direction drops it.
 */
#include "platform/static_controls.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/common/skin/group_box_layout.h"
#include "platform/gtk/static_controls_peer.h"

namespace verbolo::gtk {

LabelWidget::LabelWidget() {
  set_xalign(0.0f);
  set_yalign(0.0f);
  set_line_wrap(false);
  set_single_line_mode(true);
  set_ellipsize(Pango::ELLIPSIZE_NONE);
  set_selectable(false);
  set_can_focus(false);
  // With markup and underlines off, characters such as "<", "&" and "_" in a caption appear as
  // they are written.
  set_use_markup(false);
  set_use_underline(false);
}

StaticTextWidget::StaticTextWidget() {
  set_visible_window(true);
  set_can_focus(false);
  // The padding is the label's margin, so it adds to the size asked for: a label 50 pixels wide
  // makes the box ask for 54.
  text_.set_margin_start(kPadding);
  text_.set_margin_end(kPadding);
  text_.set_margin_top(kPadding);
  text_.set_margin_bottom(kPadding);
  add(text_);
  text_.show();
}

ControlSurface::ControlSurface() { set_can_focus(false); }

// The idle callback holds a plain `this`, so it must not outlive the surface.
ControlSurface::~ControlSurface() {
  window_mapped_.disconnect();
  idle_.disconnect();
}

void ControlSurface::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
}

void ControlSurface::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
}

void ControlSurface::on_size_allocate(Gtk::Allocation& allocation) {
  // Gtk::Fixed would allocate the children here and so lay out their captions, which is the work
  // being put off.
  if (controls_sized_) {
    Gtk::Fixed::on_size_allocate(allocation);
    return;
  }
  // The surface has no window of its own: taking the allocation is all there is to do.
  set_allocation(allocation);
}

void ControlSurface::on_hierarchy_changed(Gtk::Widget* previous_toplevel) {
  Gtk::Fixed::on_hierarchy_changed(previous_toplevel);
  if (controls_sized_) return;
  // The surface may have moved to another window, so the old one is no longer waited for.
  window_mapped_.disconnect();
  Gtk::Widget* window = get_toplevel();
  // get_toplevel gives the topmost ancestor even when that is not a window, hence the second test.
  if (!window || !window->get_is_toplevel()) return;
  if (window->get_mapped()) {
    // A window already mapped may send no further map event, so the handler is called directly. It
    // does not use its argument, so null will do.
    OnWindowMapped(nullptr);
  } else {
    window_mapped_ =
        window->signal_map_event().connect(sigc::mem_fun(*this, &ControlSurface::OnWindowMapped));
  }
}

bool ControlSurface::OnWindowMapped(GdkEventAny*) {
  window_mapped_.disconnect();
  // Below the window's drawing and the engine's messages: once its first frames are out.
  if (!idle_.connected()) {
    idle_ = Glib::signal_idle().connect(
        [this] {
          SizeControls();
          return false;
        },
        Glib::PRIORITY_DEFAULT_IDLE);
  }
  // False lets the map event go on to its other handlers.
  return false;
}

void ControlSurface::on_map() {
  // Comes before the base class maps the children. If the idle moment came first, this does
  // nothing.
  SizeControls();
  Gtk::Fixed::on_map();
}

void ControlSurface::SizeControls() {
  if (controls_sized_) return;
  // Set once and never cleared. It has to be true before the queued layout runs, or
  // on_size_allocate would pass over the children again.
  controls_sized_ = true;
  window_mapped_.disconnect();
  idle_.disconnect();
  // The next layout (before the next drawing, if the surface is shown) sizes and places them.
  queue_resize();
}

GroupBoxWidget::GroupBoxWidget() {
  // A window of its own clips the children to the box.
  set_has_window(true);
  set_can_focus(false);
  // Assistive technologies find what they find for a framed box: a panel named by its caption.
  get_accessible()->set_role(Atk::ROLE_PANEL);
}

void GroupBoxWidget::SetCaption(const std::string& caption) {
  caption_ = caption;
  caption_layout_.reset();
  get_accessible()->set_name(caption_);
  // A resize rather than a mere redraw, so that on_size_allocate lays the new caption out before
  // it is drawn.
  queue_resize();
}

// The box keeps its stored size whatever its children ask for.
void GroupBoxWidget::get_preferred_width_vfunc(int& minimum, int& natural) const {
  int width = -1, height = -1;
  get_size_request(width, height);
  // A size that was never set is reported as -1 and becomes 0.
  minimum = natural = width > 0 ? width : 0;
}

void GroupBoxWidget::get_preferred_height_vfunc(int& minimum, int& natural) const {
  int width = -1, height = -1;
  get_size_request(width, height);
  minimum = natural = height > 0 ? height : 0;
}

const Glib::RefPtr<Pango::Layout>& GroupBoxWidget::CaptionLayout() {
  if (!caption_layout_) caption_layout_ = create_pango_layout(caption_);
  return caption_layout_;
}

// Pango keeps font sizes in units of 1/PANGO_SCALE. An absolute size is already in pixels;
// otherwise points are converted at 72 to the inch, so 9 points at 96 dpi give 9 * 96 / 72 = 12
// pixels. A resolution that is not set comes back as a negative number, and 96 is used.
int GroupBoxWidget::CaptionEmPixels() {
  const Pango::FontDescription font = get_pango_context()->get_font_description();
  const double size = static_cast<double>(font.get_size()) / PANGO_SCALE;
  if (font.get_size_is_absolute()) return static_cast<int>(std::lround(size));
  const double dpi = pango_cairo_context_get_resolution(get_pango_context()->gobj());
  return static_cast<int>(std::lround(size * (dpi > 0 ? dpi : 96.0) / 72.0));
}

void GroupBoxWidget::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::Fixed::on_size_allocate(allocation);
  int width = 0, height = 0;
  CaptionLayout()->get_pixel_size(width, height);  // lays the caption out now
}

void GroupBoxWidget::on_style_updated() {
  Gtk::Fixed::on_style_updated();
  caption_layout_.reset();
}

void GroupBoxWidget::on_direction_changed(Gtk::TextDirection previous_direction) {
  Gtk::Fixed::on_direction_changed(previous_direction);
  // The layout takes its base direction from the widget when it is made, so a kept one would still
  // have the old direction.
  caption_layout_.reset();
}

void GroupBoxWidget::SetFrameColors(const Gdk::RGBA& frame, const Gdk::RGBA& ground) {
  // The order matters: on_draw takes the first colour for the line and the second for the ground.
  frame_colors_ = {frame, ground};
  queue_draw();
}

void GroupBoxWidget::ClearFrameColors() {
  frame_colors_.reset();
  queue_draw();
}

bool GroupBoxWidget::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  auto style = get_style_context();
  const int width = get_allocated_width();
  const int height = get_allocated_height();
  const Glib::RefPtr<Pango::Layout>& caption = CaptionLayout();
  int caption_width = 0, caption_height = 0;
  caption->get_pixel_size(caption_width, caption_height);
  // The frame's top edge runs through the middle of the caption.
  const double top = verbolo::skin::GroupBoxFrameTop(CaptionEmPixels()) + 0.5;
  cr->save();
  if (frame_colors_) {
    const Gdk::RGBA& ground = frame_colors_->second;
    cr->set_source_rgb(ground.get_red(), ground.get_green(), ground.get_blue());
    // Only the box's own rectangle: the context is not clipped to it.
    cr->rectangle(0, 0, width, height);
    cr->fill();
    const Gdk::RGBA& line = frame_colors_->first;
    cr->set_source_rgb(line.get_red(), line.get_green(), line.get_blue());
  } else {
    // Without fixed colours the line is the theme's text colour for the present state, at 45%
    // opacity.
    const Gdk::RGBA line = style->get_color(style->get_state());
    cr->set_source_rgba(line.get_red(), line.get_green(), line.get_blue(), 0.45);
  }
  cr->set_line_width(1.0);
  // The line starts left of the caption, runs down, along the bottom and up again, and ends right
  // of the caption. The path stays open, leaving 2 pixels free on each side: a caption 40 wide
  // leaves a gap from 2 before its left edge to 42 after it.
  cr->move_to(verbolo::skin::kGroupCaptionLeft - 2, top);
  cr->line_to(0.5, top);
  // Half-pixel coordinates centre the one-pixel line on a column or row of pixels, which keeps it
  // sharp.
  cr->line_to(0.5, height - 0.5);
  cr->line_to(width - 0.5, height - 0.5);
  cr->line_to(width - 0.5, top);
  cr->line_to(verbolo::skin::kGroupCaptionLeft + caption_width + 2, top);
  cr->stroke();
  cr->restore();
  style->render_layout(cr, verbolo::skin::kGroupCaptionLeft, 0, caption);
  // The children are drawn last, so the ground filled above does not cover them.
  return Gtk::Fixed::on_draw(cr);
}

LabelWidget& WidgetOf(const TLabel& label) { return label.GetPeer().label; }
StaticTextWidget& WidgetOf(const TStaticText& text) { return text.GetPeer().text; }
GroupBoxWidget& WidgetOf(const TGroupBox& box) { return box.GetPeer().box; }

}  // namespace verbolo::gtk

TLabel::TLabel(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, std::make_unique<Peer>()) {}

// The cast is unchecked. It holds because the constructor gives TControl a Peer of this class; the
// two classes below rely on the same rule.
TLabel::Peer& TLabel::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TLabel::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  // Read from the member, as the parameter has been moved from.
  GetPeer().label.set_text(caption_);
}

TStaticText::TStaticText(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TStaticText::Peer& TStaticText::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TStaticText::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  GetPeer().text.Text().set_text(caption_);
}

TGroupBox::TGroupBox(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TGroupBox::Peer& TGroupBox::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TGroupBox::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  GetPeer().box.SetCaption(caption_);
}
