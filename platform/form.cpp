/*
 * Takes a form from its layout resource through loading, window handle and creation handler to its
 * registration with the application. Closing only hides it; destruction reports it to the
 * application object.
 */
#include "platform/form.h"

#include "platform/application.h"

TForm::TForm(BaseObjectType* cobject, const Glib::RefPtr<Gtk::Builder>& builder)
    : Gtk::Window(cobject), TComponent(Application), builder_(builder) {}

TForm::~TForm() { Application->FormDestroyed(this); }

Glib::RefPtr<Gtk::Builder> TForm::LoadLayout(const char* resource_path) {
  try {
    return Gtk::Builder::create_from_resource(resource_path);
  } catch (const Glib::Error& error) {
    throw EResNotFound(std::string("Cannot load the window layout ") + resource_path + ": " +
                       error.what());
  }
}

void TForm::FinishConstruction() {
  Loaded();
  for (TComponent* component : Components()) component->Loaded();
  // The window's handle exists from here on.
  realize();
  DoCreate();
  // Comes after the creation handler, and is reached even if that handler threw, because DoCreate
  // reports the exception itself.
  Application->FormCreated(this);
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (...) {
    // Must be called inside the catch block: HandleException rethrows the current exception to
    // learn its type.
    Application->HandleException(this);
  }
}

void TForm::Close() {
  hide();
  if (Application->MainForm() == this) Application->PostQuit();
}

bool TForm::on_delete_event(GdkEventAny*) {
  Close();
  return true;  // the window is destroyed at shut-down, not now
}
