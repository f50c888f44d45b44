// The static controls of a laid-out window: a label (windowless text its parent draws), a
// static text (text in a window of its own, with a border's width of padding on each side)
// and a group box (a captioned frame whose children are placed relative to its top-left
// corner, caption band included, and clipped to it, and which assistive technologies know by its
// caption). None takes the focus or reacts to input.
#pragma once

#include <gtkmm.h>

#include <optional>
#include <string>
#include <utility>

// Text on one line, never wrapped or shortened, sized to its whole caption (trailing spaces
// included) and drawn from its left edge.
class TLabel : public Gtk::Label {
 public:
  explicit TLabel(const std::string& caption);
};

class TStaticText : public Gtk::EventBox {
 public:
  explicit TStaticText(const std::string& caption);
  TLabel& Text() { return text_; }

  // Padding on each side: two border widths of one pixel.
  static constexpr int kPadding = 2;

 private:
  TLabel text_;
};

// A surface on which controls stand at stored positions. It asks for no size of its own, so a
// smaller window clips what it holds instead of growing or moving it.
//
// Its controls are sized only once the surface is first shown. Sizing them means laying out
// every caption, and for a surface on a page behind another that was the dearest step of the
// window's first layout, paid before the window could open.
class TControlSurface : public Gtk::Fixed {
 public:
  TControlSurface();

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void on_map() override;

 private:
  bool controls_sized_ = false;
};

class TGroupBox : public Gtk::Fixed {
 public:
  explicit TGroupBox(const std::string& caption);
  const std::string& Caption() const { return caption_; }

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
