#include "platform/win32/browser/browser_host.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/common/exceptions.h"
#include "platform/win32/browser/browser_errors.h"
#include "platform/win32/browser/browser_window.h"
#include "platform/win32/browser/client_site.h"
#include "platform/win32/browser/ole_failures.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
using Microsoft::WRL::ComPtr;

// Every host alive on the GUI thread, for TranslateBrowserAccelerator.
std::vector<BrowserHost*>& LiveHosts() {
  static std::vector<BrowserHost*> hosts;
  return hosts;
}

// An optional argument left out: what the control reads as "not given".
VARIANT Missing() {
  VARIANT missing;
  VariantInit(&missing);
  V_VT(&missing) = VT_ERROR;
  V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
  return missing;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }
}  // namespace

BrowserHost::BrowserHost(HWND parent, const RECT& bounds, BrowserEvents events)
    : BrowserHost(parent, bounds, std::move(events), CLSID_WebBrowser) {}

BrowserHost::BrowserHost(HWND parent, const RECT& bounds, BrowserEvents events,
                         const CLSID& control_class)
    : parent_(parent), bounds_(bounds), events_(std::move(events)) {
  const HRESULT result =
      CoCreateInstance(control_class, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &control_);
  if (FAILED(result)) RaiseOleSysError(result);
  LiveHosts().push_back(this);
}

BrowserHost::~BrowserHost() {
  Close();
  auto& hosts = LiveHosts();
  hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

void BrowserHost::SetUp() {
  if (IsSetUp()) return;
  ComPtr<IOleObject> ole_object;
  HRESULT result = control_.As(&ole_object);
  if (FAILED(result)) RaiseOleSysError(result);
  // Each step is kept as soon as it is done, so that UndoSetUp can take back what was done.
  ole_object_ = ole_object;
  try {
    site_.Attach(new ClientSite(parent_, bounds_));
    result = ole_object_->SetClientSite(static_cast<IOleClientSite*>(site_.Get()));
    if (FAILED(result)) RaiseOleSysError(result);

    // A fresh state that names no address: the pane opens only what it is asked to.
    ComPtr<IPersistStreamInit> persist;
    result = control_.As(&persist);
    if (SUCCEEDED(result)) result = persist->InitNew();
    if (FAILED(result)) RaiseOleSysError(result);

    ComPtr<IConnectionPointContainer> points;
    result = control_.As(&points);
    if (SUCCEEDED(result))
      result = points->FindConnectionPoint(DIID_DWebBrowserEvents2, &events_point_);
    if (FAILED(result)) RaiseOleSysError(result);
    sink_.Attach(new EventSink(this));
    result = events_point_->Advise(static_cast<IDispatch*>(sink_.Get()), &events_cookie_);
    if (FAILED(result)) {
      events_cookie_ = 0;
      RaiseOleSysError(result);
    }
  } catch (...) {
    UndoSetUp();
    throw;
  }
}

void BrowserHost::UndoSetUp() {
  // Taking back a half-made set-up: the control's answers change nothing here.
  if (events_point_ && events_cookie_ != 0) events_point_->Unadvise(events_cookie_);
  events_cookie_ = 0;
  events_point_.Reset();
  if (sink_) sink_->Detach();
  sink_.Reset();
  if (ole_object_) ole_object_->SetClientSite(nullptr);
  if (site_) site_->Detach();
  site_.Reset();
  ole_object_.Reset();
}

IWebBrowser2& BrowserHost::Browser() {
  SetUp();
  if (!browser_) {
    ComPtr<IWebBrowser2> browser;
    if (FAILED(control_.As(&browser))) throw EIntfCastError("Interface not supported");
    // Script errors are the page's business; the control shows no box for them.
    ClearErrorInfo();
    const HRESULT result = browser->put_Silent(VARIANT_TRUE);
    if (FAILED(result)) RaiseOleException(result);
    browser_ = browser;
  }
  return *browser_.Get();
}

void BrowserHost::Navigate(const std::u16string& url) {
  IWebBrowser2& browser = Browser();
  const Bstr address(url);
  VARIANT target;
  VariantInit(&target);
  V_VT(&target) = VT_BSTR;
  V_BSTR(&target) = address.get();
  VARIANT flags = Missing(), frame = Missing(), post_data = Missing(), headers = Missing();
  ClearErrorInfo();
  const HRESULT result = browser.Navigate2(&target, &flags, &frame, &post_data, &headers);
  if (FAILED(result)) RaiseOleException(result);
}

HWND BrowserHost::Window() {
  if (window_ != nullptr) return window_;
  SetUp();
  if (!in_place_) {
    RECT bounds = bounds_;
    const HRESULT result =
        ole_object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr,
                            static_cast<IOleClientSite*>(site_.Get()), 0, parent_, &bounds);
    ComPtr<IOleInPlaceObject> in_place;
    if (FAILED(result) || FAILED(control_.As(&in_place))) {
      throw EOleError("OLE control activation failed");
    }
    in_place_ = in_place;
  }
  HWND window = nullptr;
  if (FAILED(in_place_->GetWindow(&window)) || window == nullptr || !IsWindow(window)) {
    throw EOleError("Could not obtain OLE control window handle");
  }
  window_ = window;
  return window_;
}

void BrowserHost::Resize(const RECT& bounds) {
  bounds_ = bounds;
  if (site_) site_->SetBounds(bounds);
  if (!in_place_) return;
  ClearErrorInfo();
  const HRESULT result = in_place_->SetObjectRects(&bounds_, &bounds_);
  if (FAILED(result)) RaiseOleException(result);
}

bool BrowserHost::TranslateAccelerator(MSG& message) {
  if (!IsKeyMessage(message.message) || window_ == nullptr) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  ComPtr<IOleInPlaceActiveObject> active;
  if (FAILED(control_.As(&active))) return false;
  return active->TranslateAccelerator(&message) == S_OK;
}

void BrowserHost::Close() {
  // Shutting down: nothing can be done about a control that objects, so its answers are not
  // looked at.
  if (in_place_) in_place_->InPlaceDeactivate();
  in_place_.Reset();
  window_ = nullptr;
  if (ole_object_) ole_object_->Close(OLECLOSE_NOSAVE);
  browser_.Reset();
  UndoSetUp();
  control_.Reset();
}

bool BrowserHost::IsOwnFrame(IDispatch* frame) const {
  if (frame == nullptr) return false;
  ComPtr<IUnknown> identity;
  if (FAILED(frame->QueryInterface(IID_IUnknown, &identity))) return false;
  ComPtr<IUnknown> own;
  if (FAILED(control_.As(&own))) return false;
  return identity.Get() == own.Get();
}

void BrowserHost::BeforeNavigate(IDispatch* frame, const std::u16string& url) {
  if (events_.before_navigate) events_.before_navigate({url, IsOwnFrame(frame)});
}

void BrowserHost::NavigateError(IDispatch* frame, const std::u16string& url, std::int32_t status) {
  if (events_.navigate_error) events_.navigate_error({url, status, IsOwnFrame(frame)});
}

void BrowserHost::DocumentComplete(IDispatch* frame, const std::u16string& url) {
  if (events_.document_complete) events_.document_complete({url, IsOwnFrame(frame)});
}

// A page opens a window (a link with a target, window.open): it opens in a plain window of
// ours, never in the system's browser. If ours cannot be made, the page gets no window and the
// error is reported.
void BrowserHost::NewWindow(IDispatch** target, VARIANT_BOOL* cancel, const std::u16string&) {
  try {
    *target = BrowserWindow::Open();
  } catch (...) {
    *target = nullptr;
    *cancel = VARIANT_TRUE;
    ReportBrowserError(std::current_exception());
  }
}

void BrowserHost::WindowClosing(bool, VARIANT_BOOL* cancel) {
  // Only a window that can close on a page's word does: one a page opened. A pane stays.
  if (events_.window_closing) {
    events_.window_closing();
  } else {
    *cancel = VARIANT_TRUE;
  }
}

void BrowserHost::TitleChange(const std::u16string& title) {
  if (events_.title_change) events_.title_change(title);
}

bool TranslateBrowserAccelerator(MSG& message) {
  if (!IsKeyMessage(message.message)) return false;
  // A copy: a key the control takes may close a window and with it a host.
  const std::vector<BrowserHost*> hosts = LiveHosts();
  for (BrowserHost* host : hosts) {
    if (host->HasWindow() && host->TranslateAccelerator(message)) return true;
  }
  return false;
}

}  // namespace verbolo::win32
