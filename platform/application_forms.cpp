// The application object's rules that are the same on every backend: which form is the main
// form, one pass's offer of a message to the application-wide hook, the idle step's event, and
// the default error report. The loop itself, the toolkit's start and the shut-down are each
// backend's (platform/<backend>/application.cpp).
#include <cstdlib>

#include "platform/application.h"
#include "platform/common/error_text.h"
#include "platform/error_report.h"
#include "platform/form.h"

void TApplication::FinishCreatingForm(TForm& form) {
  form.FinishLoading();
  try {
    form.DoCreate();
  } catch (...) {
    HandleException(&form);
  }
  if (main_form_) return;
  main_form_ = &form;
  // Closing the main form ends the application.
  form.closed_ = [this] { PostQuit(); };
  MainFormChosen();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent == main_form_) main_form_ = nullptr;
}

void TApplication::ProcessMessagesUntil(const std::function<bool()>& done) {
  const bool was_running = running_;
  running_ = true;
  while (!terminated_ && !done()) HandleMessage();
  running_ = was_running;
}

bool TApplication::ProcessMessage(tagMSG& Msg) {
  bool Handled = false;
  if (slots_.OnMessage) slots_.OnMessage(Msg, Handled);
  return Handled;
}

void TApplication::Idle() {
  bool done = true;
  try {
    if (slots_.OnIdle) slots_.OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  // A window that holds the mouse loses it, so the report can be used.
  CancelMouseCapture();
  if (slots_.OnException) {
    slots_.OnException(Sender, E);
  } else {
    ShowException(E);
  }
}

void TApplication::ShowException(const std::exception& E) {
  verbolo::ShowModalErrorBox(title_, verbolo::ErrorReportText(E.what()));
}

void TApplication::EndSession() {
  verbolo::CloseAllErrorBoxes();
  ShutDown();
  std::exit(0);
}
