// TApplication: the process's application object. It starts the toolkit, carries the
// application title, creates the forms, runs the message loop with its application-wide hook,
// reports exceptions and performs the one shut-down. What it does with the toolkit (the hook,
// the desktop session) is kept in its peer, which only the backend defines.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/common/application_event_slots.h"
#include "platform/common/component.h"
#include "platform/common/multi_caster.h"

class TForm;

class TApplication : public TComponent {
 public:
  struct Peer;

  TApplication();
  ~TApplication() override;

  // Starts the toolkit on the display; throws EDisplayError when there is none.
  void Initialize();
  bool Initialized() const { return initialized_; }

  const std::string& Title() const { return title_; }
  // UTF-8. Names the application window and the main form's icon; the first title given also
  // becomes the application's name, which the toolkit takes only once.
  void SetTitle(std::string Title);

  // Creates a form of class T (whose constructor takes the owner) and finishes its
  // construction; the first form created becomes the main form. The reference is set as soon
  // as the form object exists and reset if the construction fails.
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

  verbolo::ApplicationEventSlots& EventSlots() { return slots_; }

 protected:
  // A form that goes stops being the main form.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // The steps of a form's construction after its constructor: loading done, the window's
  // handle, the creation handler (whose exceptions are reported), and the main form.
  void FinishCreatingForm(TForm& form);
  bool ProcessMessage(tagMSG& Msg);
  void Idle();
  // What each backend adds: once a form has become the main form, and before an error is
  // reported (a window that holds the mouse lets it go).
  void MainFormChosen();
  void CancelMouseCapture();

  std::string title_;
  verbolo::ApplicationEventSlots slots_;
  std::unique_ptr<TMultiCaster> multi_caster_;
  std::unique_ptr<Peer> peer_;
  TForm* main_form_ = nullptr;
  bool initialized_ = false;
  bool running_ = false;
  bool terminated_ = false;
  bool shut_down_ = false;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& Reference) {
  Reference = nullptr;
  T* form = new T(this);
  Reference = form;
  try {
    FinishCreatingForm(*form);
  } catch (...) {
    Reference = nullptr;
    throw;
  }
}
