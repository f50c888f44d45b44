// TApplication: the process's application object. It starts the toolkit, carries the
// application title, creates the forms, runs the message loop with its application-wide hook,
// reports exceptions and performs the one shut-down.
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/common/application_event_slots.h"
#include "platform/common/component.h"
#include "platform/common/multi_caster.h"

class TForm;
class SessionManagerClient;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Starts the toolkit on the display; throws EDisplayError when there is none.
  void Initialize();
  bool Initialized() const { return initialized_; }

  const std::string& Title() const { return title_; }
  // UTF-8. Names the application window and the main form's icon; the first title given also
  // becomes the application's name, which GLib takes only once.
  void SetTitle(std::string Title);

  // Creates a form through its layout; the first form created becomes the main form. The
  // reference is set as soon as the form object exists and reset if construction fails.
  template <class T>
  void CreateForm(T*& Reference);

  TForm* MainForm() const { return main_form_; }

  // Shows the main form and runs the loop until the terminate flag is set.
  void Run();
  // One pass of the loop; blocks when there is nothing to do.
  void HandleMessage();
  // Runs loop passes (hook included) until done() is true or the terminate flag is set,
  // without showing anything: for callers that drive the loop themselves.
  void ProcessMessagesUntil(const std::function<bool()>& done);
  // Asks the loop to end after its current pass (the queued quit request).
  void PostQuit();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The default error report for the exception in flight (call inside a catch block) or for
  // the given exception.
  void HandleException(TObject* Sender);
  void HandleException(TObject* Sender, const std::exception& E);
  void ShowException(const std::exception& E);

  // The ending of the session (log-off, shut-down): the shut-down runs at once, then the
  // process exits with code 0.
  [[noreturn]] void EndSession();

  // Destroys the main form and everything the application owns, then leaves the desktop
  // session; runs once.
  void ShutDown();

  ApplicationEventSlots& EventSlots() { return slots_; }

 private:
  friend class TForm;
  void FormCreated(TForm* form);
  void FormDestroyed(TForm* form);
  static void EventHook(GdkEvent* event, gpointer self);
  void ProcessEvent(GdkEvent* event);
  bool ProcessMessage(tagMSG& Msg);
  void Idle();
  void InstallSessionEndHandlers();
  void NameMainFormIcon();

  std::string title_;
  bool application_named_ = false;
  ApplicationEventSlots slots_;
  std::unique_ptr<TMultiCaster> multi_caster_;
  std::unique_ptr<SessionManagerClient> session_;
  TForm* main_form_ = nullptr;
  bool initialized_ = false;
  bool running_ = false;
  bool terminated_ = false;
  bool shut_down_ = false;
};

extern TApplication* Application;

#include "platform/form.h"

template <class T>
void TApplication::CreateForm(T*& Reference) {
  Reference = nullptr;
  try {
    T::Construct(Reference);
  } catch (...) {
    Reference = nullptr;
    throw;
  }
}
