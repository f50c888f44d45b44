#include "ui/main_window/about_page.h"

#include <stdexcept>

#include "ui/main_window/about_page_table.h"

namespace {
Gtk::Widget* CreateElement(const AboutElement& element, const LayoutScale& scale) {
  const std::string caption = AboutCaption(element);
  switch (element.kind) {
    case AboutElementClass::Label:
      return Gtk::make_managed<TLabel>(caption);
    case AboutElementClass::StaticText:
      return Gtk::make_managed<TStaticText>(caption);
    case AboutElementClass::GroupBox: {
      auto* box = Gtk::make_managed<TGroupBox>(caption);
      box->set_size_request(scale.Apply(element.width), scale.Apply(element.height));
      return box;
    }
  }
  throw std::logic_error("Unknown element class");
}
}  // namespace

AboutPageElements BuildAboutPage(Gtk::EventBox& page, const LayoutScale& scale) {
  AboutPageElements elements;
  elements.surface = Gtk::make_managed<TControlSurface>();
  page.add(*elements.surface);
  for (const AboutElement& element : kAboutPageTable) {
    Gtk::Widget* widget = CreateElement(element, scale);
    widget->set_name(std::string(element.name));
    Gtk::Fixed* parent = elements.surface;
    if (element.parent != page.get_name().raw()) {
      parent = dynamic_cast<Gtk::Fixed*>(elements.by_name.at(std::string(element.parent)));
      if (!parent) throw std::logic_error("About page parent is not a container");
    }
    parent->put(*widget, scale.Apply(element.left), scale.Apply(element.top));
    elements.by_name.emplace(std::string(element.name), widget);
  }
  page.show_all();
  return elements;
}
