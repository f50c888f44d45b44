/*
 * Turns a stored layout into live components on a form. One pass checks, creates and names each
 * entry, so that later entries can find their parents through the form by name. The steps that
 * need the finished set follow: active pages, then the form class's member pointers, then
 * OnCreate. LayoutBindings supplies the handlers by name, and a name without a match throws.
 * Nothing is rolled back on a throw: components already created stay with the form, and members
 * already bound stay set.
 */
#include "platform/layout/layout_loader.h"

#include "platform/common/application_events.h"
#include "platform/common/exceptions.h"
#include "platform/page_control.h"
#include "platform/skin_engine.h"
#include "platform/static_controls.h"
#include "platform/web_browser.h"

namespace verbolo {

// Names are not checked for duplicates here; the lookup takes the first one registered.
LayoutBindings& LayoutBindings::NotifyHandler(std::string name, TNotifyEvent handler) {
  notify_handlers_.emplace_back(std::move(name), std::move(handler));
  return *this;
}

LayoutBindings& LayoutBindings::MessageHandler(std::string name, TMessageEvent handler) {
  message_handlers_.emplace_back(std::move(name), std::move(handler));
  return *this;
}

namespace {
// Searches in registration order. The reference returned points into the vector, so registering
// another handler may invalidate it.
template <class Handler>
const Handler& HandlerNamed(const std::vector<std::pair<std::string, Handler>>& handlers,
                            std::string_view name) {
  for (const auto& [handler_name, handler] : handlers) {
    if (handler_name == name) return handler;
  }
  throw EResNotFound("The window layout binds the handler " + std::string(name) +
                     ", which its form class does not have");
}
}  // namespace

const TNotifyEvent& LayoutBindings::NotifyHandlerNamed(std::string_view name) const {
  return HandlerNamed(notify_handlers_, name);
}

const TMessageEvent& LayoutBindings::MessageHandlerNamed(std::string_view name) const {
  return HandlerNamed(message_handlers_, name);
}

namespace {
// Reads one layout into one form; each failure names the component it is about.
class LayoutReader {
 public:
  LayoutReader(TForm& form, const FormLayout& layout, const LayoutBindings& bindings)
      : form_(form), layout_(layout), bindings_(bindings) {}

  // The order matters: a parent must exist before its children, and active pages and members are
  // looked up among the finished components.
  void Read() {
    for (const ComponentLayout& component : layout_.components) {
      CheckProperties(component);
      // Checked before Create, because parents, active pages and members are all found by name and
      // a second holder would make those lookups ambiguous.
      if (form_.FindComponent(component.name)) {
        Refuse(component, "has the name of a component listed before it");
      }
      Create(component);
    }
    // A page control is listed before its pages, so its active page can be resolved only after the
    // whole list is created. CheckProperties has already refused an active page on any other
    // class.
    for (const ComponentLayout& component : layout_.components) {
      if (!component.active_page.empty()) PutActivePageInFront(component);
    }
    BindMembers();
    if (!layout_.on_create.empty()) {
      form_.OnCreate = bindings_.NotifyHandlerNamed(layout_.on_create);
    }
  }

 private:
  // For layout Form1 and component Label1 the text reads "Error reading Form1.Label1: Label1 has
  // no active page".
  [[noreturn]] void Refuse(const ComponentLayout& component, const std::string& why) const {
    throw EResNotFound("Error reading " + layout_.name + "." + component.name + ": " +
                       component.name + " " + why);
  }

  // Which of the layout's properties each class has.
  struct Properties {
    bool parent = false, bounds = false, caption = false, active_page = false, on_message = false,
         skin = false;
  };
  // Flags not named in an initialiser stay false, so a new class has to list here every property
  // it accepts.
  static Properties PropertiesOf(ComponentClass kind) {
    switch (kind) {
      case ComponentClass::PageControl:
        return {.parent = true, .active_page = true};
      case ComponentClass::TabSheet:
        return {.parent = true, .caption = true};
      case ComponentClass::WebBrowser:
        return {.parent = true};
      case ComponentClass::GroupBox:
      case ComponentClass::StaticText:
      case ComponentClass::Label:
        return {.parent = true, .bounds = true, .caption = true};
      case ComponentClass::ApplicationEvents:
        return {.on_message = true};
      case ComponentClass::SkinEngine:
        return {.skin = true};
    }
    return {};
  }

  // Only the parent is compulsory where a class has one. Other properties may be left out, but
  // giving one the class lacks is refused: a TabSheet with bounds fails, a Label without them
  // passes.
  void CheckProperties(const ComponentLayout& c) const {
    const Properties has = PropertiesOf(c.kind);
    if (has.parent && c.parent.empty()) Refuse(c, "is a control and stands in no parent");
    if (!has.parent && !c.parent.empty()) Refuse(c, "is not a control and cannot stand in one");
    if (!has.bounds && c.bounds) Refuse(c, "fills its parent and has no place of its own");
    if (!has.caption && !c.caption.empty()) Refuse(c, "has no caption");
    if (!has.active_page && !c.active_page.empty()) Refuse(c, "has no active page");
    if (!has.on_message && !c.on_message.empty()) Refuse(c, "has no OnMessage event");
    if (!has.skin && (c.skin_settings || c.skin_data)) Refuse(c, "has no skin");
  }

  // The form's own name is tried first. An unknown name and a component that is no TWinControl
  // both end as null after the cast, so they share one refusal.
  TWinControl& ParentOf(const ComponentLayout& c) const {
    if (c.parent == layout_.name) return form_;
    auto* parent = dynamic_cast<TWinControl*>(form_.FindComponent(c.parent));
    if (!parent) {
      Refuse(c,
             "stands in " + c.parent + ", which is no control listed before it that holds others");
    }
    return *parent;
  }

  // Gives a new component its layout name, which is what makes it findable for later entries. The
  // plain pointer is not deleted here, since the form is passed as owner.
  template <class T>
  T& Named(T* component, const ComponentLayout& c) const {
    component->SetName(c.name);
    return *component;
  }

  // Without stored bounds the control keeps the place its constructor gave it. Position and size
  // are scaled as four separate values.
  void Place(TControl& control, const ComponentLayout& c) const {
    if (!c.bounds) return;
    const verbolo::LayoutScale& scale = form_.Scale();
    control.SetBounds(scale.Apply(c.bounds->left), scale.Apply(c.bounds->top),
                      scale.Apply(c.bounds->width), scale.Apply(c.bounds->height));
  }

  // Each case returns, so the refusal at the end is reached only by a value outside the
  // enumeration.
  void Create(const ComponentLayout& c) const {
    switch (c.kind) {
      case ComponentClass::PageControl:
        Named(new TPageControl(&form_, &ParentOf(c)), c);
        return;
      case ComponentClass::TabSheet: {
        // ParentOf accepts any TWinControl, even the form, but a page needs a page control, so the
        // class is checked before the page is made.
        auto* page_control = dynamic_cast<TPageControl*>(&ParentOf(c));
        if (!page_control) Refuse(c, "is a page, and " + c.parent + " is no page control");
        Named(new TTabSheet(&form_, page_control), c).SetCaption(c.caption);
        return;
      }
      case ComponentClass::WebBrowser:
        Named(new TWebBrowser(&form_, &ParentOf(c)), c);
        return;
      case ComponentClass::GroupBox: {
        TGroupBox& box = Named(new TGroupBox(&form_, &ParentOf(c)), c);
        box.SetCaption(c.caption);
        Place(box, c);
        return;
      }
      case ComponentClass::StaticText: {
        TStaticText& text = Named(new TStaticText(&form_, &ParentOf(c)), c);
        text.SetCaption(c.caption);
        Place(text, c);
        return;
      }
      case ComponentClass::Label: {
        TLabel& label = Named(new TLabel(&form_, &ParentOf(c)), c);
        label.SetCaption(c.caption);
        Place(label, c);
        return;
      }
      case ComponentClass::ApplicationEvents: {
        TApplicationEvents& events = Named(new TApplicationEvents(&form_), c);
        // An empty name leaves OnMessage untouched; a name the form class did not register throws.
        if (!c.on_message.empty()) events.OnMessage = bindings_.MessageHandlerNamed(c.on_message);
        return;
      }
      case ComponentClass::SkinEngine: {
        TsuiSkinEngine& engine = Named(new TsuiSkinEngine(&form_), c);
        if (c.skin_settings) engine.Apply(*c.skin_settings);
        // The skin bytes are produced by calling the layout's function at this point, not when the
        // layout is built.
        if (c.skin_data) engine.SetSkinData(c.skin_data());
        return;
      }
    }
    Refuse(c, "is of a class the layout does not know");
  }

  void PutActivePageInFront(const ComponentLayout& c) const {
    // Made by Create, as a page control.
    auto& page_control = static_cast<TPageControl&>(*form_.FindComponent(c.name));
    auto* page = dynamic_cast<TTabSheet*>(form_.FindComponent(c.active_page));
    // A page of the right name is not enough: if it stands in a different page control, it is
    // refused as well.
    if (!page || page->PageControl() != &page_control) {
      Refuse(c, "has no page " + c.active_page + " to put in front");
    }
    page_control.SetActivePage(page);
  }

  // Runs from the form class's side: every member it names must have a component, while components
  // that no member names are accepted.
  void BindMembers() const {
    for (const LayoutBindings::MemberBinding& member : bindings_.Members()) {
      TComponent* component = form_.FindComponent(member.name);
      if (!component) {
        throw EResNotFound("Error reading " + layout_.name + ": the layout has no component " +
                           member.name + ", which its form class names");
      }
      // The binding stores its cast result before reporting, so after a class mismatch the member
      // is null.
      if (!member.bind(*component)) {
        throw EResNotFound("Error reading " + layout_.name + "." + member.name + ": " +
                           member.name + " is not of the class its form class names");
      }
    }
  }

  // The reader holds references only, so form, layout and bindings must outlive it; LoadFormLayout
  // uses it as a temporary within one statement.
  TForm& form_;
  const FormLayout& layout_;
  const LayoutBindings& bindings_;
};
}  // namespace

void LoadFormLayout(TForm& form, const FormLayout& layout, const LayoutBindings& bindings) {
  LayoutReader(form, layout, bindings).Read();
}

}  // namespace verbolo
