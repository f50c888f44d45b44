/*
 * Builds the about page in one pass over its table, making a control for each row and then giving
 * it its name, scaled position and size. Naming is part of the lookup: a later row finds its
 * parent through the form by that name, so rows must follow the container they stand in.
 */
#include "ui/main_window/about_page.h"

#include <stdexcept>
#include <string>

#include "platform/static_controls.h"
#include "ui/main_window/about_page_table.h"

namespace {
TControl* CreateElement(TForm& form, TWinControl& parent, const AboutElement& element) {
  std::string caption = AboutCaption(element);
  switch (element.kind) {
    case AboutElementClass::Label: {
      auto* label = new TLabel(&form, &parent);
      label->SetCaption(std::move(caption));
      return label;
    }
    case AboutElementClass::StaticText: {
      auto* text = new TStaticText(&form, &parent);
      text->SetCaption(std::move(caption));
      return text;
    }
    case AboutElementClass::GroupBox: {
      auto* box = new TGroupBox(&form, &parent);
      box->SetCaption(std::move(caption));
      return box;
    }
  }
  // Reached only when kind holds a value outside the three cases above.
  throw std::logic_error("Unknown element class");
}

TWinControl& ParentOf(const TForm& form, TTabSheet& page, const AboutElement& element) {
  // The page itself is matched by name first; other parents are looked up among the form's
  // components.
  if (element.parent == page.Name()) return page;
  auto* parent = dynamic_cast<TWinControl*>(form.FindComponent(element.parent));
  // The cast yields null both for an unknown name and for a component that cannot hold children,
  // so this one test covers both.
  if (!parent) throw std::logic_error("About page parent is not a container");
  return *parent;
}
}  // namespace

void CreateAboutPage(TForm& form, TTabSheet& page, const LayoutScale& scale) {
  for (const AboutElement& element : kAboutPageTable) {
    TControl* control = CreateElement(form, ParentOf(form, page, element), element);
    control->SetName(std::string(element.name));
    control->SetBounds(scale.Apply(element.left), scale.Apply(element.top),
                       scale.Apply(element.width), scale.Apply(element.height));
  }
}
