// A message box as desktop programs show one: the icon on the left, the text beside it exactly
// as given and in the window's ordinary font, push buttons of the standard size at the bottom
// right. The box is as wide as its text (longer texts wrap at a share of the screen) and opens
// centred over its owner, or over the screen when it has none; it places itself, since a
// window manager may not be there to do it.
#pragma once

#include <gtkmm.h>

namespace verbolo::gtk {

enum class MessageBoxIcon { Error, Warning, Question, Information };

// The icon theme's name for each kind of icon.
const char* MessageBoxIconName(MessageBoxIcon icon);

// The toolkit's own caption for an OK button, in the user's language ("_" marks its access key).
Glib::ustring OkButtonCaption();

class MessageBoxDialog : public Gtk::Dialog {
 public:
  // With an owner, the box is transient for it and opens centred over it.
  MessageBoxDialog(const Glib::ustring& caption, const Glib::ustring& text, MessageBoxIcon icon,
                   Gtk::Window* owner = nullptr);

  // Puts a widget below the text, in the text's column (a prompt's entry field). Buttons go in
  // with add_button(); they get the standard size when the box is realised.
  void AddBelowText(Gtk::Widget& widget);

  const Glib::ustring& Text() const { return text_; }
  MessageBoxIcon IconKind() const { return icon_kind_; }
  Gtk::Label& TextLabel();
  Gtk::Image& Icon() { return icon_; }

 protected:
  void on_realize() override;
  bool on_map_event(GdkEventAny* event) override;

 private:
  class MessageText;

  // The screen's work area the box opens on, and its owner's outer rectangle when the owner is
  // on screen.
  struct Surroundings;
  Surroundings Around();
  void SizeButtons(int pixels_per_inch);
  void WrapTextToFit(int widest);
  void PlaceCentred(const Surroundings& around);

  Glib::ustring text_;
  MessageBoxIcon icon_kind_;
  Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Box text_column_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Image icon_;
  MessageText* label_;
  bool centred_in_frame_ = false;
};

}  // namespace verbolo::gtk
