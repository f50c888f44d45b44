/*
 * Flattens the page and about tables into one component list in which a parent comes before the
 * controls on it. MainWindowLayout takes the pages in turn, picks out the about rows that belong
 * to each, then checks that no row was left over. Form1Layout runs it on the built-in tables and
 * keeps the result.
 */
#include "ui/main_window/form1_layout.h"

#include <set>
#include <stdexcept>
#include <string>

#include "platform/skin_resource.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/form1_skin_settings.h"

namespace verbolo {
namespace {
ComponentClass ClassOf(AboutElementClass kind) {
  switch (kind) {
    case AboutElementClass::Label:
      return ComponentClass::Label;
    case AboutElementClass::StaticText:
      return ComponentClass::StaticText;
    case AboutElementClass::GroupBox:
      return ComponentClass::GroupBox;
  }
  // Reached by a value with no case above, so a new element class needs its case here before a
  // table uses it.
  throw std::invalid_argument("Unknown about page element class");
}

ComponentLayout Control(ComponentClass kind, std::string_view name, std::string_view parent) {
  return {.kind = kind, .name = std::string(name), .parent = std::string(parent)};
}
}  // namespace

FormLayout MainWindowLayout(std::span<const PageRow> pages, std::string_view active_page,
                            std::span<const AboutElement> about) {
  FormLayout layout{.name = "Form1", .properties = kForm1Properties, .on_create = "FormCreate"};
  std::vector<ComponentLayout>& components = layout.components;
  ComponentLayout page_control = Control(ComponentClass::PageControl, "PageControl1", "Form1");
  page_control.active_page = std::string(active_page);
  components.push_back(std::move(page_control));

  std::set<std::string_view> placed;
  for (const PageRow& row : pages) {
    ComponentLayout page = Control(ComponentClass::TabSheet, row.page, "PageControl1");
    page.caption = std::string(row.caption);
    components.push_back(std::move(page));
    // TabSheet9 names no pane in the built-in table, so it gets no browser.
    if (!row.pane.empty()) {
      components.push_back(Control(ComponentClass::WebBrowser, row.pane, row.page));
    }
    // Depth first: the page's controls, each after the one it stands in.
    std::set<std::string_view> on_page{row.page};
    // One pass suffices because parents precede children: a box on TabSheet9 enters on_page first,
    // so a later label whose parent is that box matches. In reverse order the label would be
    // skipped and the check below would throw.
    for (const AboutElement& element : about) {
      if (!on_page.contains(element.parent)) continue;
      ComponentLayout control = Control(ClassOf(element.kind), element.name, element.parent);
      control.bounds = StoredBounds{element.left, element.top, element.width, element.height};
      control.caption = AboutCaption(element);
      components.push_back(std::move(control));
      on_page.insert(element.name);
      placed.insert(element.name);
    }
  }
  // This check must wait until all pages are done, since a row skipped on one page may stand on a
  // later one.
  for (const AboutElement& element : about) {
    if (!placed.contains(element.name)) {
      throw std::invalid_argument("The about page's " + std::string(element.name) + " stands in " +
                                  std::string(element.parent) +
                                  ", which is neither a page nor a control listed before it");
    }
  }

  components.push_back({.kind = ComponentClass::ApplicationEvents,
                        .name = "ApplicationEvents1",
                        .on_message = "ApplicationEvents1Message"});
  components.push_back({.kind = ComponentClass::SkinEngine,
                        .name = "suiSkinEngine1",
                        .skin_settings = kSuiSkinEngine1Settings,
                        .skin_data = &BuiltInSkinContainer});
  return layout;
}

const FormLayout& Form1Layout() {
  // Built on the first call; if that throws, the next call tries again.
  static const FormLayout layout = MainWindowLayout(kPageTable, kActivePage, kAboutPageTable);
  return layout;
}

}  // namespace verbolo
