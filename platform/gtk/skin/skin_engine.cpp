/*
 * Puts a skin on one owner form and, as the switches allow, on the other windows of the program.
 * SetSkinData reads the skin and installs its style sheet but dresses nothing; SkinForm then
 * frames the form and walks its controls, while other windows are caught as GTK realises them. The
 * work is done by Peer, which registers itself in a process-wide list so that the single realize
 * override can reach each live engine. Releasing takes the skin off but keeps the skin data and
 * the list of other windows, so that everything can be skinned again later.
 */
#include "platform/skin_engine.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "build_config.h"
#include "platform/application.h"
#include "platform/common/skin/skin_data_error.h"
#include "platform/gtk/form_peer.h"
#include "platform/gtk/skin/skin_engine_peer.h"
#include "platform/gtk/static_controls_peer.h"
#include "platform/gtk/style_sheet.h"
#include "platform/gtk/widget_tag.h"

using verbolo::gtk::FormWindow;
using verbolo::gtk::GroupBoxWidget;

namespace {
// The realize override carries no user data, so the engines to ask are found here. The pointers
// are not owned: a Peer adds itself when constructed and takes itself out when destroyed.
std::vector<TsuiSkinEngine::Peer*>& LiveEngines() {
  static std::vector<TsuiSkinEngine::Peer*> engines;
  return engines;
}

// Runs before GTK realises any window, so a skin can still change its decorations and widget
// tree; emission hooks on realize or map come too late for that.
void WatchWindowsBeingRealized(void (*handler)(GtkWidget*)) {
  // The override belongs to the window class, not to an engine, so the first engine installs it
  // for the whole process and it stays when that engine goes. With no live engine the handler
  // merely chains on.
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_signal_override_class_handler("realize", GTK_TYPE_WINDOW, G_CALLBACK(handler));
  // Built-in dialogs would otherwise put their buttons into a header bar.
  g_object_set(gtk_settings_get_default(), "gtk-dialogs-use-header", FALSE, nullptr);
}

// What a window other than the engine's own form is, to the skin.
verbolo::skin::WindowKind KindOf(Gtk::Window& window) {
  using verbolo::skin::WindowKind;
  // Popup windows such as menus and tooltips stop here. The order of the tests matters: a form
  // counts as OtherForm whatever its type hint, while other windows need a normal or dialog hint
  // to be considered for a frame.
  if (window.get_window_type() != Gtk::WINDOW_TOPLEVEL) return WindowKind::Other;
  if (dynamic_cast<FormWindow*>(&window)) return WindowKind::OtherForm;
  const Gdk::WindowTypeHint hint = window.get_type_hint();
  if (hint != Gdk::WINDOW_TYPE_HINT_NORMAL && hint != Gdk::WINDOW_TYPE_HINT_DIALOG) {
    return WindowKind::Other;
  }
  return dynamic_cast<Gtk::Dialog*>(&window) ? WindowKind::Dialog : WindowKind::PlainWindow;
}

// Writes one line for each colour that the style sheet may use by name, for example "@define-color
// skin_menu_font #102030;" for red 0x10, green 0x20 and blue 0x30. The title fonts are left out of
// this list.
std::string SkinColorDefinitions(const verbolo::gtk::SkinColors& c) {
  std::ostringstream css;
  const std::pair<const char*, const Gdk::RGBA*> names[] = {
      {"skin_form_background", &c.form_background},
      {"skin_form_border", &c.form_border},
      {"skin_control_border", &c.control_border},
      {"skin_menu_background", &c.menu_background},
      {"skin_menu_font", &c.menu_font},
      {"skin_menu_bar", &c.menu_bar},
      {"skin_menu_selected_background", &c.menu_selected_background},
      {"skin_menu_selected_border", &c.menu_selected_border},
      {"skin_menu_selected_font", &c.menu_selected_font},
  };
  for (const auto& [name, color] : names) {
    css << "@define-color " << name << " " << verbolo::gtk::CssColor(*color) << ";\n";
  }
  return css.str();
}
}  // namespace

TsuiSkinEngine::Peer::Peer(TsuiSkinEngine& engine, Gtk::Window& form)
    : engine_(engine), form_(form) {
  LiveEngines().push_back(this);
  WatchWindowsBeingRealized(&Peer::OnAnyWindowRealize);
}

// Leaves the list first, so that no realize can reach a dying engine, then disconnects the destroy
// handlers, which hold a raw pointer to this object. Only then are the skins taken off the windows
// that are still there.
TsuiSkinEngine::Peer::~Peer() {
  std::erase(LiveEngines(), this);
  for (const auto& [window, handler] : destroy_handlers_) {
    g_signal_handler_disconnect(window->gobj(), handler);
  }
  ReleaseAll();
}

// The owner is dereferenced at once, so it must not be null, and its GTK window must exist
// already.
TsuiSkinEngine::TsuiSkinEngine(TForm* Owner)
    : TComponent(Owner),
      form_(*Owner),
      peer_(std::make_unique<Peer>(*this, verbolo::gtk::WidgetOf(*Owner))) {}

// Defined here, where Peer is a complete type, so that the member owning it can be destroyed.
TsuiSkinEngine::~TsuiSkinEngine() = default;

void TsuiSkinEngine::SetSkinData(std::span<const std::uint8_t> container) {
  peer_->ReadSkin(container);
}

bool TsuiSkinEngine::Ready() const { return peer_->look_ != nullptr; }

// The look is built before it replaces the old one, so data that SkinLook rejects with an
// exception leaves the former look in place. InstallStyle comes last because it takes its colours
// from look_.
void TsuiSkinEngine::Peer::ReadSkin(std::span<const std::uint8_t> container) {
  look_ = std::make_unique<verbolo::gtk::SkinLook>(verbolo::SkinData(container));
  menu_ = std::make_unique<verbolo::gtk::SkinWindowMenu>(verbolo::skin::WindowMenuCaptions{
      engine_.ResSysMenuMin, engine_.ResSysMenuMax, engine_.ResSysMenuClose});
  InstallStyle();
}

// For callers that cannot do without a skin: asking before SetSkinData has succeeded throws
// instead of handing out a null reference.
const verbolo::gtk::SkinLook& TsuiSkinEngine::Peer::Look() const {
  if (!look_) throw std::logic_error("The skin engine has no skin loaded");
  return *look_;
}

void TsuiSkinEngine::Peer::InstallStyle() {
  const std::string sheet_path =
      std::string(verbolo::build_config::kResourcePrefix) + "/ui/skin.css";
  const auto sheet = Gio::Resource::lookup_data_global(sheet_path);
  gsize size = 0;
  const auto* text = static_cast<const char*>(sheet->get_data(size));
  // A later skin is loaded into the provider that the screen already has, so sheets do not pile
  // up.
  const Glib::RefPtr<Gtk::CssProvider> provider = style_ ? style_ : Gtk::CssProvider::create();
  if (const auto error = verbolo::gtk::LoadStyleSheet(
          provider, {{"the skin's colours", SkinColorDefinitions(look_->Colors())},
                     {sheet_path, std::string(text, size)}})) {
    // On a first load this leaves style_ empty and the screen untouched, because the provider is
    // added only after a successful parse.
    throw ESkinDataError("The skin's style sheet does not parse: " + *error);
  }
  // Added once it holds the sheet: every widget of the screen is restyled once, not twice.
  // Above the user's own style sheet, so it cannot half-override the skin.
  if (!style_) {
    style_ = provider;
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), style_,
                                               GTK_STYLE_PROVIDER_PRIORITY_USER + 2);
  }
}

void TsuiSkinEngine::SkinForm() { peer_->AttachToForm(); }
void TsuiSkinEngine::SkinEverythingAgain() { peer_->SkinAgain(); }
void TsuiSkinEngine::ReleaseEverything() { peer_->ReleaseAll(); }

// Meant to follow ReleaseAll, which keeps others_ for this purpose. Each window goes through
// WindowRealizing again, so the present switches and tags decide anew, and a window still skinned
// is passed over.
void TsuiSkinEngine::Peer::SkinAgain() {
  AttachToForm();
  // A copy, so that the loop stays valid even if skinning a window changes others_.
  const std::vector<Gtk::Window*> others = others_;
  for (Gtk::Window* window : others) WindowRealizing(*window);
}

int TsuiSkinEngine::Peer::TagOf(Gtk::Window& window) const {
  if (auto* form = dynamic_cast<FormWindow*>(&window)) return form->Form().Tag;
  return verbolo::gtk::WidgetTag(GTK_WIDGET(window.gobj()));
}

// Read afresh for each decision: a changed property counts from the next window or control on, and
// does not touch what is already skinned.
verbolo::skin::SkinSwitches TsuiSkinEngine::Peer::Switches() const {
  return {.active = engine_.active_,
          .skin_dialogs = engine_.SkinDialogs,
          .skin_all_forms = engine_.SkinAllForms,
          .disabled_tag = engine_.DisabledTag};
}

// Does nothing until a skin is loaded. The form's scaling and scrolling are switched off only once
// FrameFor has granted a frame, so a form that the skin leaves alone keeps its settings.
void TsuiSkinEngine::Peer::AttachToForm() {
  if (!look_) return;
  const auto style = verbolo::skin::FrameFor(verbolo::skin::WindowKind::EnginesForm,
                                             TagOf(form_), form_.get_resizable(), Switches());
  if (!style) return;
  engine_.form_.Scaled = false;
  engine_.form_.AutoScroll = false;
  Skin(form_, *style);
  SkinControls(form_);
}

// Walks the widget tree from the top down. A control refused because of its tag takes everything
// inside it out of the walk as well.
void TsuiSkinEngine::Peer::SkinControls(Gtk::Widget& widget) {
  if (!verbolo::skin::SkinsControl(verbolo::gtk::WidgetTag(GTK_WIDGET(widget.gobj())), Switches()))
    return;
  if (auto* notebook = dynamic_cast<Gtk::Notebook*>(&widget)) {
    tab_skins_.push_back(std::make_unique<verbolo::gtk::TabControlSkin>(*notebook, *look_));
  }
  if (auto* box = dynamic_cast<GroupBoxWidget*>(&widget)) {
    box->SetFrameColors(look_->Colors().control_border, look_->Colors().form_background);
    group_boxes_.push_back(box);
  }
  // Not an alternative to the cases above: a notebook or group box can be a container too, and the
  // controls inside it need their skin as well.
  if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
    for (Gtk::Widget* child : container->get_children()) SkinControls(*child);
  }
}

void TsuiSkinEngine::Peer::Skin(Gtk::Window& window, const verbolo::skin::FrameStyle& style) {
  if (skinned_.count(&window)) return;
  skinned_[&window] = std::make_unique<verbolo::gtk::SkinnedWindow>(
      window, *look_, *menu_, style.kind, style.buttons, style.shows_icon);
  // The engine's own form is not recorded in others_, since AttachToForm sees to it.
  if (&window == &form_) return;
  // A window skinned again after ReleaseAll still has its destroy handler and its place in
  // others_; a second of either would be a duplicate.
  if (destroy_handlers_.count(&window)) return;
  others_.push_back(&window);
  // A window that goes is forgotten; its widgets go with it.
  destroy_handlers_[&window] =
      g_signal_connect(window.gobj(), "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                         static_cast<Peer*>(self)->Forget(Glib::wrap(GTK_WINDOW(widget)));
                       }),
                       this);
}

// Unlike ReleaseAll, this calls Abandon before the skin is deleted, because the window is being
// destroyed. Dropping the handler id keeps the destructor from disconnecting a handler on a window
// that no longer exists.
void TsuiSkinEngine::Peer::Forget(Gtk::Window* window) {
  if (auto found = skinned_.find(window); found != skinned_.end()) {
    found->second->Abandon();
    skinned_.erase(found);
  }
  std::erase(others_, window);
  destroy_handlers_.erase(window);
}

// Takes the skin off but keeps look_, style_, others_ and the destroy handlers. Windows that close
// meanwhile are therefore still forgotten, and SkinAgain can dress the rest.
void TsuiSkinEngine::Peer::ReleaseAll() {
  tab_skins_.clear();
  for (GroupBoxWidget* box : group_boxes_) box->ClearFrameColors();
  group_boxes_.clear();
  skinned_.clear();
}

void TsuiSkinEngine::Peer::OnAnyWindowRealize(GtkWidget* widget) {
  // GTK calls this from C code, which an exception must not cross. A failure is reported to the
  // application and the window is still realised below, just without the complete skin.
  try {
    Gtk::Window* window = Glib::wrap(GTK_WINDOW(widget));
    for (Peer* engine : LiveEngines()) engine->WindowRealizing(*window);
  } catch (...) {
    Application->HandleException(Application);
  }
  // GTK's own realize runs after the skinning, so it already works with the changed decorations
  // and widget tree.
  g_signal_chain_from_overridden_handler(widget);
}

void TsuiSkinEngine::Peer::WindowRealizing(Gtk::Window& window) {
  // The form is skinned once its layout is read (AttachToForm), before it is realised.
  if (!look_ || &window == &form_ || skinned_.count(&window)) return;
  const auto style = verbolo::skin::FrameFor(KindOf(window), TagOf(window),
                                             window.get_resizable(), Switches());
  if (style) Skin(window, *style);
}

// Null for a window without a skin. The object belongs to skinned_, so the pointer holds only
// until the window is forgotten or the skins are released.
verbolo::gtk::SkinnedWindow* TsuiSkinEngine::Peer::SkinOf(const Gtk::Window& window) const {
  const auto found = skinned_.find(&window);
  return found == skinned_.end() ? nullptr : found->second.get();
}
