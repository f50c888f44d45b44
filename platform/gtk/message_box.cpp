#include "platform/gtk/message_box.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/common/message_box_geometry.h"
#include "platform/gtk/display_resolution.h"

namespace verbolo::gtk {

namespace {
// The narrowest the text is wrapped to, however wide the rest of the box has grown.
constexpr int kNarrowestText = 100;

struct IconName {
  MessageBoxIcon icon;
  const char* name;
};
constexpr IconName kIconNames[] = {
    {MessageBoxIcon::Error, "dialog-error"},
    {MessageBoxIcon::Warning, "dialog-warning"},
    {MessageBoxIcon::Question, "dialog-question"},
    {MessageBoxIcon::Information, "dialog-information"},
};

verbolo::BoxRect ToBoxRect(const Gdk::Rectangle& r) {
  return {r.get_x(), r.get_y(), r.get_width(), r.get_height()};
}

Glib::RefPtr<Gdk::Monitor> MonitorFor(const Glib::RefPtr<Gdk::Display>& display,
                                      const Glib::RefPtr<Gdk::Window>& owner) {
  if (owner) {
    if (auto monitor = display->get_monitor_at_window(owner)) return monitor;
  }
  if (auto primary = display->get_primary_monitor()) return primary;
  return display->get_monitor_at_point(0, 0);
}
}  // namespace

const char* MessageBoxIconName(MessageBoxIcon icon) {
  for (const IconName& entry : kIconNames) {
    if (entry.icon == icon) return entry.name;
  }
  return kIconNames[0].name;
}

Glib::ustring OkButtonCaption() { return g_dgettext("gtk30", "_OK"); }

// The text, wrapped at no more than the width it is given: its natural width is its unwrapped
// width, up to that limit, and it asks for no less, so the box follows the text.
class MessageBoxDialog::MessageText : public Gtk::Label {
 public:
  explicit MessageText(const Glib::ustring& text) {
    set_use_markup(false);
    set_use_underline(false);
    set_text(text);
    set_selectable(false);
    set_line_wrap(true);
    // A word longer than the line (an address, a path) is broken rather than overflowing.
    set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    set_justify(Gtk::JUSTIFY_LEFT);
    set_xalign(0.0);
    set_yalign(0.0);
  }

  int UnwrappedWidth() const {
    auto layout = const_cast<MessageText*>(this)->create_pango_layout(get_text());
    int width = 0, height = 0;
    layout->get_pixel_size(width, height);
    return width;
  }

  // 0: no limit.
  void SetWidthLimit(int limit) {
    if (limit == limit_) return;
    limit_ = limit;
    queue_resize();
  }

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    const int unwrapped = UnwrappedWidth();
    minimum = natural = limit_ > 0 ? std::min(unwrapped, limit_) : unwrapped;
  }

 private:
  int limit_ = 0;
};

struct MessageBoxDialog::Surroundings {
  verbolo::BoxRect work_area;
  std::optional<verbolo::BoxRect> owner;
};

MessageBoxDialog::MessageBoxDialog(const Glib::ustring& caption, const Glib::ustring& text,
                                   MessageBoxIcon icon, Gtk::Window* owner)
    : text_(text), icon_kind_(icon), label_(Gtk::make_managed<MessageText>(text)) {
  set_title(caption);
  set_resizable(false);
  if (owner) set_transient_for(*owner);
  const int ppi = DisplayPixelsPerInch(get_screen());
  const verbolo::MessageBoxMeasures& m = verbolo::kMessageBoxMeasures;

  icon_.set_from_icon_name(MessageBoxIconName(icon), Gtk::ICON_SIZE_DIALOG);
  icon_.set_pixel_size(verbolo::ScaledToDisplay(m.icon_size, ppi));
  icon_.set_valign(Gtk::ALIGN_START);
  // A text shorter than the icon stands level with its middle, a longer one from its top.
  text_column_.set_valign(Gtk::ALIGN_CENTER);
  text_column_.set_spacing(verbolo::ScaledToDisplay(m.button_gap, ppi));
  text_column_.pack_start(*label_, Gtk::PACK_SHRINK);
  row_.set_spacing(verbolo::ScaledToDisplay(m.icon_text_gap, ppi));
  row_.set_margin_top(verbolo::ScaledToDisplay(m.margin, ppi));
  row_.set_margin_start(verbolo::ScaledToDisplay(m.margin, ppi));
  row_.set_margin_end(verbolo::ScaledToDisplay(m.margin, ppi));
  row_.pack_start(icon_, Gtk::PACK_SHRINK);
  row_.pack_start(text_column_, Gtk::PACK_EXPAND_WIDGET);
  row_.show_all();
  Gtk::Box* content = get_content_area();
  content->set_spacing(0);
  content->pack_start(row_, Gtk::PACK_EXPAND_WIDGET);

  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  Gtk::ButtonBox* buttons = get_action_area();
  G_GNUC_END_IGNORE_DEPRECATIONS
  buttons->set_layout(Gtk::BUTTONBOX_END);
  buttons->set_spacing(verbolo::ScaledToDisplay(m.button_gap, ppi));
  buttons->set_margin_top(verbolo::ScaledToDisplay(m.margin, ppi));
  buttons->set_margin_end(verbolo::ScaledToDisplay(m.margin, ppi));
  buttons->set_margin_bottom(verbolo::ScaledToDisplay(m.margin, ppi));
}

void MessageBoxDialog::AddBelowText(Gtk::Widget& widget) {
  text_column_.pack_start(widget, Gtk::PACK_SHRINK);
  widget.show();
}

Gtk::Label& MessageBoxDialog::TextLabel() { return *label_; }

MessageBoxDialog::Surroundings MessageBoxDialog::Around() {
  Glib::RefPtr<Gdk::Window> owner_window;
  Gtk::Window* owner = get_transient_for();
  if (owner && owner->get_mapped()) owner_window = owner->get_window();
  Surroundings around;
  Gdk::Rectangle area;
  MonitorFor(get_display(), owner_window)->get_workarea(area);
  around.work_area = ToBoxRect(area);
  if (owner_window) {
    Gdk::Rectangle frame;
    owner_window->get_frame_extents(frame);
    around.owner = ToBoxRect(frame);
  }
  return around;
}

void MessageBoxDialog::SizeButtons(int pixels_per_inch) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  Gtk::ButtonBox& row = *get_action_area();
  G_GNUC_END_IGNORE_DEPRECATIONS
  // The row pads every button by its internal padding on each side and gives buttons of equal
  // size a minimum wider than a standard push button; a button sized on its own escapes the
  // minimum, and its request here leaves room for the padding.
  int pad_x = 0, pad_y = 0;
  gtk_widget_style_get(GTK_WIDGET(row.gobj()), "child-internal-pad-x", &pad_x,
                       "child-internal-pad-y", &pad_y, nullptr);
  std::vector<Gtk::Widget*> buttons = row.get_children();
  // All of the same size, the standard one unless a caption needs more.
  int width = verbolo::ScaledToDisplay(verbolo::kMessageBoxMeasures.button_width, pixels_per_inch);
  int height =
      verbolo::ScaledToDisplay(verbolo::kMessageBoxMeasures.button_height, pixels_per_inch);
  for (Gtk::Widget* button : buttons) {
    button->set_size_request(-1, -1);
    int minimum = 0, natural = 0;
    button->get_preferred_width(minimum, natural);
    width = std::max(width, natural + 2 * pad_x);
    button->get_preferred_height(minimum, natural);
    height = std::max(height, natural + 2 * pad_y);
  }
  for (Gtk::Widget* button : buttons) {
    row.set_child_non_homogeneous(*button, true);
    button->set_size_request(width - 2 * pad_x, height - 2 * pad_y);
  }
}

void MessageBoxDialog::WrapTextToFit(int widest) {
  label_->SetWidthLimit(0);
  int minimum = 0, natural = 0;
  get_preferred_width(minimum, natural);
  if (natural <= widest) return;
  // Everything beside the text keeps its width; the text gets what is left of the widest box.
  const int beside = natural - label_->UnwrappedWidth();
  label_->SetWidthLimit(std::max(kNarrowestText, widest - beside));
}

void MessageBoxDialog::PlaceCentred(const Surroundings& around) {
  int width = get_allocated_width(), height = get_allocated_height();
  if (width <= 1 || height <= 1) get_size(width, height);
  const auto [x, y] = verbolo::CentredPlacement(around.owner, width, height, around.work_area);
  move(x, y);
}

bool MessageBoxDialog::on_map_event(GdkEventAny* event) {
  // A window manager's frame (the box without the skin has one) is known only now; the frame,
  // not the box inside it, is what stands centred.
  if (!centred_in_frame_) {
    centred_in_frame_ = true;
    Gdk::Rectangle frame;
    get_window()->get_frame_extents(frame);
    if (frame.get_width() > get_window()->get_width() ||
        frame.get_height() > get_window()->get_height()) {
      const Surroundings around = Around();
      const auto [x, y] = verbolo::CentredPlacement(around.owner, frame.get_width(),
                                                    frame.get_height(), around.work_area);
      if (x != frame.get_x() || y != frame.get_y()) move(x, y);  // the frame's corner goes there
    }
  }
  return Gtk::Dialog::on_map_event(event);
}

void MessageBoxDialog::on_realize() {
  // The skin, when there is one, has put its frame around the content by now, so the sizes
  // measured here are those of the whole box.
  const Surroundings around = Around();
  SizeButtons(DisplayPixelsPerInch(get_screen()));
  WrapTextToFit(verbolo::WidestMessageBox(around.work_area));
  Gtk::Dialog::on_realize();
  PlaceCentred(around);
}

}  // namespace verbolo::gtk
