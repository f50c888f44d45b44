// The about page: its elements created on TabSheet9 in table order, at their stored
// positions scaled for the display.
#pragma once

#include <gtkmm.h>

#include <map>
#include <string>

#include "platform/common/layout_scaling.h"
#include "platform/static_controls.h"

struct AboutPageElements {
  TControlSurface* surface = nullptr;  // the page's client area
  std::map<std::string, Gtk::Widget*> by_name;
};

AboutPageElements BuildAboutPage(Gtk::EventBox& page, const LayoutScale& scale);
