// A form's stored layout as data: the form's own properties and its components in creation
// order (depth first, a control after the one it stands in), each with its class, its parent
// and the properties the layout gives it. The layout names the handlers it binds; the form
// class supplies them (layout_loader.h). Every backend loads the same layout the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/form_properties.h"
#include "platform/skin_engine_settings.h"

namespace verbolo {

// The classes a layout can hold: the controls of the platform interface, then the two
// components that are not controls.
enum class ComponentClass {
  PageControl,
  TabSheet,
  WebBrowser,
  GroupBox,
  StaticText,
  Label,
  ApplicationEvents,
  SkinEngine,
};

// A control's place in its parent's area and its size, in the layout's own pixels.
struct StoredBounds {
  int left, top, width, height;
};

// One component and what the layout sets on it. A property a class does not have stays
// empty; the loader refuses a layout that gives one.
struct ComponentLayout {
  ComponentClass kind{};
  std::string name{};
  // The control it stands in: the form, by the form's name, or a control listed before it.
  // Empty for the components that are not controls.
  std::string parent{};
  // Labels, static texts and group boxes: where they stand. Page controls, pages and panes
  // fill their parents and have none.
  std::optional<StoredBounds> bounds{};
  std::string caption{};      // pages, labels, static texts, group boxes; shown as given
  std::string active_page{};  // a page control: the page in front once loading is done
  std::string on_message{};   // application events: the handler their OnMessage is bound to
  // A skin engine: its settings and the function that reads its skin data.
  std::optional<SkinEngineSettings> skin_settings{};
  std::vector<std::uint8_t> (*skin_data)() = nullptr;
};

struct FormLayout {
  std::string name{};
  FormProperties properties{};
  std::string on_create{};  // the handler the form's OnCreate is bound to; empty for none
  std::vector<ComponentLayout> components{};
};

}  // namespace verbolo
