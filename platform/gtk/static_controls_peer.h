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
// Its controls are sized only once the surface is first shown. Sizing them means laying out
// every caption, and for a surface on a page behind another that was the dearest step of the
// window's first layout, paid before the window could open.
class ControlSurface : public Gtk::Fixed {
 public:
  ControlSurface();

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void on_map() override;

 private:
  bool controls_sized_ = false;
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

  // Where the caption starts, from the box's left edge.
  static constexpr int kCaptionLeft = 8;

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  std::string caption_;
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
