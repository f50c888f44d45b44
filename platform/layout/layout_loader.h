// Loading a form's stored layout through the platform interface: the components are created
// in the layout's order with their properties, then the page controls' active pages are put
// in front, the form class's members that name components are pointed at them and the
// handlers the layout names are bound, as a form's stored layout is read by its class.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/application_event_slots.h"
#include "platform/common/component.h"
#include "platform/form.h"
#include "platform/layout/form_layout.h"

namespace verbolo {

// What a form class gives the loader, by the names the layout uses: its members that point at
// components, and its event handlers.
class LayoutBindings {
 public:
  // Points member at the layout's component of that name, which must be a T.
  template <class T>
  LayoutBindings& Member(std::string name, T*& member) {
    members_.push_back({std::move(name), [&member](TComponent& component) {
                          member = dynamic_cast<T*>(&component);
                          return member != nullptr;
                        }});
    return *this;
  }
  LayoutBindings& NotifyHandler(std::string name, TNotifyEvent handler);
  LayoutBindings& MessageHandler(std::string name, TMessageEvent handler);

  struct MemberBinding {
    std::string name;
    // Points the member at the component; false when the component is of another class.
    std::function<bool(TComponent&)> bind;
  };
  const std::vector<MemberBinding>& Members() const { return members_; }
  // The handler of that name; throws EResNotFound when the form class has none.
  const TNotifyEvent& NotifyHandlerNamed(std::string_view name) const;
  const TMessageEvent& MessageHandlerNamed(std::string_view name) const;

 private:
  std::vector<MemberBinding> members_;
  std::vector<std::pair<std::string, TNotifyEvent>> notify_handlers_;
  std::vector<std::pair<std::string, TMessageEvent>> message_handlers_;
};

// Creates the layout's components on form, which owns them; stored places and sizes are scaled
// by the form's scale. form was made with the layout's name and properties. Throws
// EResNotFound, naming the component, for a layout that does not fit together: a parent that
// is not listed before its control or cannot hold it, a property its class does not have, an
// active page that is not the control's, a member whose component is missing or of another
// class, a handler the form class does not have.
void LoadFormLayout(TForm& form, const FormLayout& layout, const LayoutBindings& bindings);

}  // namespace verbolo
