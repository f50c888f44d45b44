#include "platform/form.h"

#include <stdexcept>

#include "platform/gtk/display_resolution.h"
#include "platform/gtk/form_peer.h"
#include "platform/gtk/form_style.h"
#include "platform/gtk/page_control_peer.h"
#include "platform/gtk/window_icon.h"

namespace verbolo::gtk {

void FormWindow::on_realize() {
  Gtk::Window::on_realize();
  // Without the skin, the system frame has minimise and close but no maximise button;
  // maximising through the window manager stays possible when the window is sizeable.
  if (get_decorated() && !form_.Properties().HasMaximizeButton) {
    get_window()->set_decorations(Gdk::DECOR_ALL | Gdk::DECOR_MAXIMIZE);
  }
}

bool FormWindow::on_key_press_event(GdkEventKey* event) {
  const bool control = event->state & GDK_CONTROL_MASK;
  const bool tab = event->keyval == GDK_KEY_Tab || event->keyval == GDK_KEY_ISO_Left_Tab ||
                   event->keyval == GDK_KEY_KP_Tab;
  if (control && tab) {
    // The page control that holds the focus, if any.
    for (Gtk::Widget* widget = get_focus(); widget; widget = widget->get_parent()) {
      if (auto* pages = dynamic_cast<PageControlNotebook*>(widget)) {
        const bool backward =
            (event->state & GDK_SHIFT_MASK) || event->keyval == GDK_KEY_ISO_Left_Tab;
        pages->SelectNextPage(!backward);
        return true;
      }
    }
  }
  return Gtk::Window::on_key_press_event(event);
}

bool FormWindow::on_delete_event(GdkEventAny*) {
  form_.Close();
  return true;  // the window is destroyed with the form, not now
}

Gtk::Window& WidgetOf(const TForm& form) { return form.GetPeer().window; }

}  // namespace verbolo::gtk

void TForm::Peer::Adopt(TControl::Peer& child) {
  if (!child.FillsParent()) {
    throw std::logic_error("Controls do not stand at places on a form's own area");
  }
  window.add(child.Widget());
}

TForm::TForm(TComponent* Owner, std::string_view Name, const verbolo::FormProperties& Properties)
    : TWinControl(Owner, nullptr, std::make_unique<Peer>(*this)), properties_(Properties) {
  // The form's style finds the window by its name.
  SetName(std::string(Name));
  Gtk::Window& window = GetPeer().window;
  const int display_ppi = verbolo::gtk::DisplayPixelsPerInch(window.get_screen());
  font_pixel_height_ =
      -verbolo::ScaledFontHeight(properties_.FontHeight, display_ppi, properties_.PixelsPerInch);
  GetPeer().style = verbolo::gtk::InstallFormStyle(window, properties_, font_pixel_height_);
  scale_ = verbolo::LayoutScaleFor(
      display_ppi, properties_.PixelsPerInch,
      [&window] { return verbolo::gtk::MeasureDigitZeroHeight(window); }, properties_.TextHeight);
}

TForm::~TForm() {
  // Out of sight first, so that taking the controls out one by one brings no page to the
  // front; then the components go, newest first, while the window they stand in still exists.
  GetPeer().window.hide();
  DestroyComponents();
}

TForm::Peer& TForm::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TForm::Loaded() {
  Gtk::Window& window = GetPeer().window;
  window.set_title(std::string(properties_.Caption));
  window.set_icon_list(verbolo::gtk::WindowIcons());
  window.set_resizable(properties_.Sizeable);
  window.set_default_size(properties_.Width, properties_.Height);
  window.move(properties_.Left, properties_.Top);
}

void TForm::Show() { GetPeer().window.show(); }

void TForm::Close() {
  GetPeer().window.hide();
  if (closed_) closed_();
}
