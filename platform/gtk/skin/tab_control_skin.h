// The skin of a tab control: the ground in the form colour, the page area framed by a line of
// the control-border colour, every tab drawn from TabControlTabImage (first cell for the page
// in front, second for the others) with its caption centred, and TabControlBarImage along the
// edge of the page area next to the tabs. While the row has the keyboard focus, the tab in
// front shows a focus mark. The row's scroll arrows keep the theme's look.
#pragma once

#include <gtkmm.h>

#include <vector>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/tab_control_layout.h"
#include "platform/gtk/skin/skin_look.h"

namespace verbolo::gtk {

// A tab caption drawn on the skin's tab image. It has no window of its own, so clicks reach
// the tab control as on a plain caption.
class SkinTab : public Gtk::Label {
 public:
  SkinTab(Gtk::Notebook& notebook, Gtk::Widget& page, const SkinLook& look,
          const Glib::ustring& caption);
  bool Selected() const;
  // Whether the tab shows the keyboard focus mark: it is in front, the row has the focus and
  // the window shows focus.
  bool ShowsFocusMark() const;

  static constexpr int kEndsKept = verbolo::skin::kTabImage.kept.left;
  static constexpr int kCaptionPadding = verbolo::skin::kTabCaptionPadding;

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  Gtk::Notebook& notebook_;
  Gtk::Widget& page_;
  const SkinLook& look_;
};

class TabControlSkin {
 public:
  TabControlSkin(Gtk::Notebook& notebook, const SkinLook& look);
  ~TabControlSkin();  // gives the tabs their plain captions back
  TabControlSkin(const TabControlSkin&) = delete;
  TabControlSkin& operator=(const TabControlSkin&) = delete;

  static constexpr char kStyleClass[] = "verbolo-skinned-tabs";
  // Depth of TabControlBarImage along the page area.
  static constexpr int kBarDepth = verbolo::skin::kTabBarDepth;

  Gtk::Notebook& Notebook() const { return notebook_; }

 private:
  bool DrawBar(const Cairo::RefPtr<Cairo::Context>& cr);
  // Redraws the row whenever the window it is in starts or stops showing focus.
  void FollowFocusVisibility();

  Gtk::Notebook& notebook_;
  const SkinLook& look_;
  std::vector<sigc::connection> connections_;
  sigc::connection focus_visibility_;
};

}  // namespace verbolo::gtk
