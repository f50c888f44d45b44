// TForm: a top-level window built from a stored layout. Construction loads the layout (which
// creates the components), tells the window and then each component that loading is done, and
// runs the creation handler, whose exceptions go to the default error report.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>

#include "platform/common/component.h"
#include "platform/common/exceptions.h"

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TForm : public Gtk::Window, public TComponent {
 public:
  ~TForm() override;

  // Builds a form of class T from T::kLayoutResource, whose root object is T::kLayoutRoot.
  template <class T>
  static void Construct(T*& reference);

  // Hides the form; closing the main form ends the application.
  void Close();

  TNotifyEvent OnCreate;
  // Layout settings that a skin may switch off. Stored positions are scaled only while the
  // layout loads, so switching Scaled off later changes nothing on screen.
  bool Scaled = true;
  bool AutoScroll = true;

 protected:
  TForm(BaseObjectType* cobject, const Glib::RefPtr<Gtk::Builder>& builder);

  // Looks up a widget of the layout by its component name; throws EResNotFound if absent.
  template <class W>
  W* LayoutWidget(const char* name);

  const Glib::RefPtr<Gtk::Builder>& Layout() const { return builder_; }

  bool on_delete_event(GdkEventAny* event) override;

 private:
  static Glib::RefPtr<Gtk::Builder> LoadLayout(const char* resource_path);
  void FinishConstruction();
  void DoCreate();

  Glib::RefPtr<Gtk::Builder> builder_;
};

template <class W>
W* TForm::LayoutWidget(const char* name) {
  W* widget = nullptr;
  builder_->get_widget(name, widget);
  if (!widget) throw EResNotFound(std::string("The window layout has no component ") + name);
  return widget;
}

template <class T>
void TForm::Construct(T*& reference) {
  Glib::RefPtr<Gtk::Builder> builder = LoadLayout(T::kLayoutResource);
  T* form = nullptr;
  builder->get_widget_derived(T::kLayoutRoot, form);
  if (!form) {
    throw EResNotFound(std::string("The window layout has no form ") + T::kLayoutRoot);
  }
  reference = form;
  form->FinishConstruction();
}
