#include "platform/web_browser.h"

#include <exception>

#include "platform/application.h"
#include "platform/browser_control_faults.h"
#include "platform/common/error_text.h"
#include "platform/win32/browser/browser_emulation.h"
#include "platform/win32/browser/browser_errors.h"
#include "platform/win32/browser/browser_window.h"
#include "platform/win32/browser/wide_text.h"
#include "platform/win32/web_browser_peer.h"
#include "platform/win32/window_classes.h"

namespace verbolo::win32 {

void PrepareBrowserControls() {
  // An error the control raises while it calls the program cannot travel back through it: it
  // is reported like any error of a handler.
  SetBrowserErrorHandler([](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (...) {
      ReportHandlerException();
    }
  });
  // Without the setting, pages show in the control's old compatibility mode: worth a report,
  // not the end of the start-up.
  try {
    WriteBrowserEmulationSetting();
  } catch (...) {
    ReportHandlerException();
  }
}

bool ClaimedByBrowserControl(MSG& message) { return TranslateBrowserAccelerator(message); }

void CloseBrowserWindows() { BrowserWindow::CloseAll(); }

}  // namespace verbolo::win32

TWebBrowser::Peer::~Peer() {
  // The control's window is the control's to destroy, when the host closes it.
  Detach();
  host.reset();
}

void TWebBrowser::Peer::CreateIn(TControl::Peer& parent) {
  host = std::make_unique<verbolo::win32::BrowserHost>(parent.ClientWindow(), parent.FillArea());
}

void TWebBrowser::Peer::FitTo(const RECT& area) {
  if (host) host->Resize(area);
}

void TWebBrowser::Peer::Revealed() { ActivatedWindow(); }

IWebBrowser2& TWebBrowser::Peer::DefaultInterface() {
  const verbolo::BrowserControlFaults& faults = verbolo::CurrentBrowserControlFaults();
  if (!host->IsSetUp()) {
    // The seam makes the first step fail, before anything is connected: there is nothing to
    // undo, and the next use starts again.
    if (faults.set_up) {
      if (const std::optional<HRESULT> code = faults.set_up(pane.Name())) {
        throw EOleSysError(*code);
      }
    }
    offers_interface = !(faults.lacks_interface && faults.lacks_interface(pane.Name()));
    if (!offers_interface) {
      host->SetUp();  // done, but the interface is not taken
    }
  }
  if (!offers_interface) throw EIntfCastError("Interface not supported");
  return host->Browser();
}

void TWebBrowser::Peer::Navigate(const std::u16string& URL) {
  DefaultInterface();
  const verbolo::BrowserControlFaults& faults = verbolo::CurrentBrowserControlFaults();
  if (faults.navigate) {
    const std::string url = verbolo::win32::Narrow(verbolo::win32::WideFromUtf16(URL));
    if (const std::optional<verbolo::NavigateFailure> failure = faults.navigate(pane.Name(), url)) {
      throw EOleException(verbolo::OleExceptionMessage(failure->description, failure->code),
                          failure->code);
    }
  }
  host->Navigate(URL);
}

HWND TWebBrowser::Peer::ActivatedWindow() {
  if (host->HasWindow()) return Window();
  DefaultInterface();
  const verbolo::BrowserControlFaults& faults = verbolo::CurrentBrowserControlFaults();
  const std::optional<verbolo::WindowFailure> failure =
      faults.window ? faults.window(pane.Name()) : std::nullopt;
  if (failure == verbolo::WindowFailure::ActivationFails)
    throw EOleError("OLE control activation failed");
  if (failure == verbolo::WindowFailure::NoWindow) {
    throw EOleError("Could not obtain OLE control window handle");
  }
  Attach(host->Window());
  return Window();
}

TWebBrowser::TWebBrowser(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>(*this)) {}

TWebBrowser::Peer& TWebBrowser::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TWebBrowser::Navigate(const std::u16string& URL) { GetPeer().Navigate(URL); }

WindowHandle TWebBrowser::Handle() { return GetPeer().ActivatedWindow(); }

bool TWebBrowser::HandleAllocated() const { return GetPeer().Window() != nullptr; }

bool TWebBrowser::SetUp() const { return GetPeer().SetUp(); }
