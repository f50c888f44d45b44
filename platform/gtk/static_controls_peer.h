// The GTK side of the static controls: a label is a Gtk::Label that its parent draws, a static
// text a label in an event box of its own, a group box a fixed container with a window of its
// own that draws its frame and caption. A ControlSurface is the area on which controls stand
// at their places (a page's client area).
#pragma once

#include <gtkmm.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/control_peer.h"
#include "platform/static_controls.h"

namespace verbolo::gtk {

// Text on one line, never wrapped or shortened, sized to its whole caption (trailing spaces
// included) and drawn from its left edge.
class LabelWidget : public Gtk::Label {
 public:
  LabelWidget();
};

class StaticTextWidget : public Gtk::EventBox {
 public:
  StaticTextWidget();
  LabelWidget& Text() { return text_; }

  // Padding on each side: two border widths of one pixel.
  static constexpr int kPadding = 2;

 private:
  LabelWidget text_;
};

// A surface on which controls stand at stored positions. It asks for no size of its own, so a
// smaller window clips what it holds instead of growing or moving it.
//
// Its controls are sized in the first idle moment after its window is up, or when the surface
// is first shown if that comes sooner. Sizing them means laying out every caption: during the
// window's first layout, for a surface on a page behind another, that was the dearest step
// before the window could open; left to the page's first visit, it made that switch slower.
class ControlSurface : public Gtk::Fixed {
 public:
  ControlSurface();
  ~ControlSurface() override;
  // Whether the controls have their sizes and places (false until the moment above).
  bool ControlsSized() const { return controls_sized_; }

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void on_hierarchy_changed(Gtk::Widget* previous_toplevel) override;
  void on_map() override;

 private:
  bool OnWindowMapped(GdkEventAny* event);
  void SizeControls();

  bool controls_sized_ = false;
  sigc::connection window_mapped_;
  sigc::connection idle_;
};

class GroupBoxWidget : public Gtk::Fixed {
 public:
  GroupBoxWidget();
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // A look of fixed colours (as a skin gives): a solid frame line and the caption on the box's
  // ground. Without it the box follows the theme.
  void SetFrameColors(const Gdk::RGBA& frame, const Gdk::RGBA& ground);
  void ClearFrameColors();
  bool HasFrameColors() const { return frame_colors_.has_value(); }


 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void on_style_updated() override;
  void on_direction_changed(Gtk::TextDirection previous_direction) override;

 private:
  // The caption laid out in the box's font, kept from one drawing to the next (and made when
  // the box is sized, so that its first drawing finds it ready); dropped when the caption or
  // the font changes.
  const Glib::RefPtr<Pango::Layout>& CaptionLayout();
  // The size of the caption's font in pixels.
  int CaptionEmPixels();

  std::string caption_;
  Glib::RefPtr<Pango::Layout> caption_layout_;
  std::optional<std::pair<Gdk::RGBA, Gdk::RGBA>> frame_colors_;
};

}  // namespace verbolo::gtk

struct TLabel::Peer : TControl::Peer {
  Peer() { label.show(); }
  Gtk::Widget& Widget() override { return label; }
  void Resize(int, int) override {}  // sized to its caption

  verbolo::gtk::LabelWidget label;
};

struct TStaticText::Peer : TControl::Peer {
  Peer() { text.show(); }
  Gtk::Widget& Widget() override { return text; }
  void Resize(int, int) override {}  // sized to its caption

  verbolo::gtk::StaticTextWidget text;
};

struct TGroupBox::Peer : TControl::Peer {
  Peer() { box.show(); }
  Gtk::Widget& Widget() override { return box; }
  // The box's children stand at places inside it.
  void Adopt(TControl::Peer& child) override { box.put(child.Widget(), 0, 0); }
  void Move(TControl::Peer& child, int left, int top) override {
    box.move(child.Widget(), left, top);
  }

  verbolo::gtk::GroupBoxWidget box;
};

namespace verbolo::gtk {
LabelWidget& WidgetOf(const TLabel& label);
StaticTextWidget& WidgetOf(const TStaticText& text);
GroupBoxWidget& WidgetOf(const TGroupBox& box);
}  // namespace verbolo::gtk
