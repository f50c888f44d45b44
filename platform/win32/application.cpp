#include "platform/application.h"

#include <objbase.h>
#include <windows.h>

#include "platform/common/exceptions.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/win32/application_window.h"
#include "platform/win32/browser/wide_text.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/message_record.h"
#include "platform/win32/web_browser_peer.h"

// The system's side of the application object: its place in the COM apartment, the pass of
// the loop over the thread's message queue, and the start-up show command.
struct TApplication::Peer {
  explicit Peer(TApplication& application) : application(application) {}

  bool TakeMessage();
  // The controls' own keyboard handling: the browser control the message is aimed into, then
  // the program's control whose window it is aimed at and each control around it; one of
  // them may claim it.
  static bool ClaimedByControl(MSG& message);
  void ShowMainForm(TForm& form);

  TApplication& application;
  // Whether the thread entered the apartment, so that it leaves it at the end.
  bool com_entered = false;
};

namespace {
// The application object exists before the program's own code runs, as the class library's
// start-up would have it.
TApplication application_object;

int StartUpShowCommand() {
  STARTUPINFOW start_up{};
  start_up.cb = sizeof start_up;
  GetStartupInfoW(&start_up);
  return (start_up.dwFlags & STARTF_USESHOWWINDOW) ? start_up.wShowWindow : SW_SHOWDEFAULT;
}
}  // namespace

TApplication* Application = &application_object;

TApplication::TApplication() : TComponent(nullptr), peer_(std::make_unique<Peer>(*this)) {
  // Until a title is set, the application is named after its executable file.
  title_ = verbolo::win32::ExecutableBaseName();
  multi_caster_ = std::make_unique<TMultiCaster>(
      slots_, [this](const std::exception& E) { ShowException(E); });
  MultiCaster = multi_caster_.get();
}

TApplication::~TApplication() { MultiCaster = nullptr; }

void TApplication::Initialize() {
  if (initialized_) return;
  // The browser panes are COM controls and need a single-threaded apartment on this thread.
  // Entering it may fail (the thread is in another apartment already); that is not reported,
  // start-up goes on, and the thread does not leave an apartment it never entered.
  peer_->com_entered = SUCCEEDED(CoInitialize(nullptr));
  verbolo::win32::ApplicationWindow();
  initialized_ = true;
  verbolo::win32::PrepareBrowserControls();
}

void TApplication::SetTitle(std::string Title) {
  title_ = std::move(Title);
  // The wide function: the title reads right whatever the system's ANSI code page.
  SetWindowTextW(verbolo::win32::ApplicationWindow(), verbolo::win32::Widen(title_).c_str());
}

void TApplication::MainFormChosen() {}

void TApplication::CancelMouseCapture() {
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

void TApplication::Peer::ShowMainForm(TForm& form) {
  // The taskbar button shows with the application window, which never takes the activation.
  HWND window = form.GetPeer().Window();
  switch (StartUpShowCommand()) {
    case SW_SHOWMAXIMIZED:
      verbolo::win32::ShowApplicationWindow();
      ShowWindow(window, SW_SHOWMAXIMIZED);
      break;
    case SW_SHOWMINNOACTIVE:
      // The whole application starts minimised: the form shows when it is restored.
      verbolo::win32::ShowWhenRestored(window);
      verbolo::win32::MinimizeApplication(false);
      break;
    default:
      verbolo::win32::ShowApplicationWindow();
      form.Show();
      break;
  }
}

void TApplication::Run() {
  if (!main_form_) return;
  peer_->ShowMainForm(*main_form_);
  running_ = true;
  while (!terminated_) HandleMessage();
  running_ = false;
}

void TApplication::HandleMessage() {
  if (!peer_->TakeMessage() && !terminated_) {
    Idle();
    // Blocks until a message arrives: the loop never spins.
    if (!terminated_) WaitMessage();
  }
}

bool TApplication::Peer::TakeMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    application.terminated_ = true;
    return true;
  }
  try {
    tagMSG record = verbolo::win32::ToMessageRecord(message);
    if (application.ProcessMessage(record)) return true;  // handled: dropped
    if (ClaimedByControl(message)) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  } catch (...) {
    // The message whose handling failed is not retried; the loop goes on.
    application.HandleException(&application);
  }
  return true;
}

bool TApplication::Peer::ClaimedByControl(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  if (verbolo::win32::ClaimedByBrowserControl(message)) return true;
  for (HWND window = message.hwnd; window;) {
    if (TControl::Peer* control = verbolo::win32::PeerOfWindow(window)) {
      if (control->PreTranslateMessage(message)) return true;
    }
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) break;
    window = GetParent(window);
  }
  return false;
}

void TApplication::PostQuit() { PostQuitMessage(0); }

void TApplication::Terminate() {
  terminated_ = true;
  // A loop waiting for a message wakes up to see the flag.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TApplication::HandleException(TObject* Sender) {
  try {
    throw;
  } catch (const std::exception& e) {
    HandleException(Sender, e);
  } catch (...) {
    HandleException(Sender, Exception("Unknown exception"));
  }
}

void TApplication::ShutDown() {
  if (shut_down_) return;
  shut_down_ = true;
  terminated_ = true;
  // Everything the application owns goes, the main form with all that is on it.
  while (!Components().empty()) delete Components().back();
  verbolo::win32::CloseBrowserWindows();
  verbolo::win32::DestroyApplicationWindow();
  if (peer_->com_entered) {
    CoUninitialize();
    peer_->com_entered = false;
  }
}
