// The browser control hosted by BrowserHost, for real: the system's control (Wine's under
// Wine), real windows, real HTTP to a loopback proxy that the probe starts. Wine has no HTML
// engine here, so pages do not render: a navigation is judged by the control's events and by
// what reaches the proxy.
#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>
#include <wrl/client.h>

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/common/exceptions.h"
#include "platform/win32/browser/browser_emulation.h"
#include "platform/win32/browser/browser_errors.h"
#include "platform/win32/browser/browser_host.h"
#include "platform/win32/browser/browser_window.h"
#include "platform/win32/browser/wide_text.h"
#include "tests/win32/browser_probe_proxy.h"

namespace {
using Microsoft::WRL::ComPtr;
using verbolo::win32::BrowserEvents;
using verbolo::win32::BrowserHost;
using verbolo::win32::BrowserWindow;
using verbolo::win32::NavigationError;
using verbolo::win32::NavigationEvent;

constexpr DWORD kWaitMs = 30000;

BrowserProbeProxy* proxy = nullptr;

// The proxy for the whole run: the control's network layer reads the proxy settings once per
// process, so they are in place before the first control exists, as is the standards-mode
// setting.
class ProbeEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    proxy_ = std::make_unique<BrowserProbeProxy>();
    proxy = proxy_.get();
    UseAsSystemProxy(proxy_->Port());
    verbolo::win32::WriteBrowserEmulationSetting();
  }
  void TearDown() override {
    BrowserWindow::CloseAll();
    proxy = nullptr;
    proxy_.reset();
  }

 private:
  std::unique_ptr<BrowserProbeProxy> proxy_;
};

// Runs the message loop until done() holds or the wait is over; sleeps while nothing happens.
bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms = kWaitMs) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    HANDLE recorded = proxy->RecordedEvent();
    MsgWaitForMultipleObjects(1, &recorded, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

// Pumps for a while with nothing expected, so that anything pending can still arrive.
void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

// A top-level window standing in for the main window, with a page inside it.
class TestWindow {
 public:
  // A shown frame costs two seconds under Wine on a bare X server (its closing waits for a
  // window manager that is not there), so frames are hidden unless a test needs one shown.
  explicit TestWindow(bool page_visible = true, bool frame_visible = false) {
    static const ATOM window_class = [] {
      WNDCLASSEXW description{};
      description.cbSize = sizeof description;
      description.lpfnWndProc = DefWindowProcW;
      description.hInstance = GetModuleHandleW(nullptr);
      description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      description.lpszClassName = L"BrowserProbeWindow";
      return RegisterClassExW(&description);
    }();
    EXPECT_NE(window_class, 0);
    frame_ =
        CreateWindowExW(0, L"BrowserProbeWindow", L"Browser probe",
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (frame_visible ? WS_VISIBLE : 0),
                        40, 40, 800, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    page_ = CreateWindowExW(0, L"BrowserProbeWindow", L"",
                            WS_CHILD | WS_CLIPCHILDREN | (page_visible ? WS_VISIBLE : 0), 4, 24,
                            760, 520, frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~TestWindow() {
    if (IsWindow(frame_)) DestroyWindow(frame_);
  }
  HWND frame() const { return frame_; }
  HWND page() const { return page_; }

 private:
  HWND frame_ = nullptr;
  HWND page_ = nullptr;
};

// What a host's events delivered.
struct Recorded {
  std::vector<NavigationEvent> before;
  std::vector<NavigationError> errors;
  std::vector<NavigationEvent> completed;

  BrowserEvents Events() {
    BrowserEvents events;
    events.before_navigate = [this](const NavigationEvent& e) { before.push_back(e); };
    events.navigate_error = [this](const NavigationError& e) { errors.push_back(e); };
    events.document_complete = [this](const NavigationEvent& e) { completed.push_back(e); };
    return events;
  }
  bool Ended(const std::u16string& url) const {
    for (const auto& e : errors) {
      if (e.url == url) return true;
    }
    for (const auto& e : completed) {
      if (e.url == url) return true;
    }
    return false;
  }
};

const RECT kPaneBounds{0, 0, 735, 521};

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The proxy saw exactly one request for host and path (Wine adds ":80" to the host).
void ExpectOneRequest(const std::string& host, const std::string& path) {
  const std::regex line("GET http://" + host + "(:80)?" +
                        std::regex_replace(path, std::regex(R"([?.])"), R"(\$&)") +
                        " HTTP/1\\.[01]");
  int matching = 0;
  for (const std::string& request : proxy->RequestLines()) {
    if (std::regex_match(request, line)) ++matching;
  }
  EXPECT_EQ(matching, 1) << "requests: " << testing::PrintToString(proxy->RequestLines());
}

// What the system says for code (FormatMessage, trailing spaces, line ends and full stops
// taken off), or "OLE error XXXXXXXX" where it says nothing: Windows and Wine word (and know)
// different codes.
std::string SystemWords(HRESULT code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words(text != nullptr ? text : L"", length);
  LocalFree(text);
  while (!words.empty() && (words.back() <= L' ' || words.back() == L'.')) words.pop_back();
  if (!words.empty()) return verbolo::win32::Narrow(words);
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "OLE error %08lX", static_cast<unsigned long>(code));
  return fallback;
}

std::u16string Utf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

class BrowserHostProbe : public testing::Test {
 protected:
  void SetUp() override { proxy->Clear(); }
};

TEST_F(BrowserHostProbe, WritesTheStandardsModeUnderTheProgramsFileName) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                          L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                          L"FEATURE_BROWSER_EMULATION",
                          0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  // Written at start-up (the environment); written again after it is gone.
  for (int round = 0; round < 2; ++round) {
    DWORD type = 0, mode = 0, size = sizeof mode;
    ASSERT_EQ(RegQueryValueExW(key, L"browser_host_probe.exe", nullptr, &type,
                               reinterpret_cast<BYTE*>(&mode), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(mode, 11001u);
    ASSERT_EQ(RegDeleteValueW(key, L"browser_host_probe.exe"), ERROR_SUCCESS);
    verbolo::win32::WriteBrowserEmulationSetting();
  }
  RegCloseKey(key);
}

// A pane is asked to navigate before it has a window (a page not in front), or after.
class NavigationOrder : public BrowserHostProbe, public testing::WithParamInterface<bool> {};

TEST_P(NavigationOrder, RequestReachesTheProxyAndTheEventsFire) {
  const bool window_first = GetParam();
  TestWindow window(/*page_visible=*/window_first);
  Recorded recorded;
  BrowserHost host(window.page(), kPaneBounds, recorded.Events());
  const std::string path = window_first ? "/wap/index-wap2.php?p=84" : "/m";
  const std::string host_name = window_first ? "www.verbolo.test" : "quorril.test";
  const std::u16string url = Utf16("http://" + host_name + path);
  if (window_first) host.Window();
  EXPECT_FALSE(host.HasWindow() != window_first);

  host.Navigate(url);

  ASSERT_TRUE(PumpUntil([&] { return recorded.Ended(url); }))
      << "neither NavigateError nor DocumentComplete for the address";
  PumpFor(500);
  ExpectOneRequest(host_name, path);
  ASSERT_EQ(recorded.before.size(), 1u);
  EXPECT_EQ(recorded.before[0].url, url);
  EXPECT_TRUE(recorded.before[0].top_level);
  // Without an HTML engine (Wine here) the page cannot be shown: NavigateError with the
  // engine's "cannot instantiate the document" code. With one, DocumentComplete.
  if (recorded.completed.empty()) {
    ASSERT_EQ(recorded.errors.size(), 1u);
    EXPECT_TRUE(recorded.errors[0].top_level);
    EXPECT_EQ(static_cast<std::uint32_t>(recorded.errors[0].status), 0x800C0010u);
  } else {
    EXPECT_TRUE(recorded.errors.empty());
    EXPECT_TRUE(recorded.completed[0].top_level);
  }
}
INSTANTIATE_TEST_SUITE_P(BeforeAndAfterItsWindow, NavigationOrder, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WindowFirst" : "NavigateFirst";
                         });

TEST_F(BrowserHostProbe, ServerErrorIsReportedWithItsStatus) {
  TestWindow window;
  Recorded recorded;
  BrowserHost host(window.page(), kPaneBounds, recorded.Events());
  const std::u16string url = u"http://www.verbolo.test/missing/page.html";
  host.Navigate(url);
  ASSERT_TRUE(PumpUntil([&] { return !recorded.errors.empty(); }));
  ExpectOneRequest("www.verbolo.test", "/missing/page.html");
  EXPECT_EQ(recorded.errors[0].url, url);
  EXPECT_EQ(recorded.errors[0].status, 404);
}

TEST_F(BrowserHostProbe, ControlWindowIsAChildOfThePaneParentAtTheBounds) {
  TestWindow window(/*page_visible=*/false, /*frame_visible=*/true);
  BrowserHost host(window.page(), kPaneBounds);
  EXPECT_FALSE(host.HasWindow());
  const HWND control = host.Window();
  ASSERT_TRUE(IsWindow(control));
  EXPECT_EQ(host.Window(), control) << "the same window every time";
  EXPECT_TRUE(IsChild(window.page(), control));
  EXPECT_TRUE(IsChild(window.frame(), control));
  EXPECT_FALSE(IsChild(control, window.page()));
  // On a page that is not in front, the window exists but is not seen.
  EXPECT_FALSE(IsWindowVisible(control));

  auto bounds_in_page = [&] {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, window.page(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  RECT r = bounds_in_page();
  EXPECT_EQ(r.right - r.left, 735);
  EXPECT_EQ(r.bottom - r.top, 521);
  host.Resize(RECT{10, 20, 510, 420});
  PumpFor(200);
  r = bounds_in_page();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 510);
  EXPECT_EQ(r.bottom, 420);

  // After a navigation the control has made the window that mouse messages go to; it lies
  // inside the control's window, which is what the context-click filter's IsChild relies on.
  Recorded recorded;
  host.Navigate(u"http://quorril.test/m");
  PumpUntil([&] { return proxy->RequestLines().size() >= 1; });
  PumpFor(500);
  const std::vector<HWND> inner = Descendants(control);
  ASSERT_FALSE(inner.empty());
  for (HWND child : inner) EXPECT_TRUE(IsChild(control, child));
  EXPECT_FALSE(IsChild(control, control)) << "a window is not its own child";
}

TEST_F(BrowserHostProbe, ScriptErrorBoxesAreSilenced) {
  TestWindow window;
  BrowserHost host(window.page(), kPaneBounds);
  VARIANT_BOOL silent = VARIANT_FALSE;
  ASSERT_EQ(host.Browser().get_Silent(&silent), S_OK);
  EXPECT_EQ(silent, VARIANT_TRUE);
}

// The control refuses a request when it has no site (here taken from it through its own
// interface): EOleException with the result code and the system's text for it.
TEST_F(BrowserHostProbe, RefusedNavigationRaisesOleException) {
  TestWindow window;
  BrowserHost host(window.page(), kPaneBounds);
  ComPtr<IOleObject> control;
  ASSERT_EQ(host.Browser().QueryInterface(IID_PPV_ARGS(&control)), S_OK);
  ASSERT_EQ(control->SetClientSite(nullptr), S_OK);
  try {
    host.Navigate(u"http://www.verbolo.test/verbolo/");
    FAIL() << "no exception";
  } catch (const EOleException& e) {
    EXPECT_EQ(static_cast<std::uint32_t>(e.ErrorCode()), 0x80004005u);
    EXPECT_EQ(e.Message(), SystemWords(E_FAIL));
  }
  PumpFor(300);
  EXPECT_TRUE(proxy->RequestLines().empty());
}

// Set-up failures, with real classes that are not the browser control.
TEST_F(BrowserHostProbe, ControlThatCannotBeCreatedRaisesOleSysError) {
  TestWindow window;
  // A class identifier that nothing registers.
  const CLSID unregistered = {
      0x6b1e0a2c, 0x52f7, 0x4c1d, {0x9a, 0x11, 0x7e, 0x03, 0x5d, 0x44, 0x90, 0x21}};
  try {
    BrowserHost host(window.page(), kPaneBounds, {}, unregistered);
    FAIL() << "no exception";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(typeid(e), typeid(EOleSysError));
    EXPECT_EQ(static_cast<std::uint32_t>(e.ErrorCode()), 0x80040154u);  // REGDB_E_CLASSNOTREG
    EXPECT_EQ(e.Message(), SystemWords(REGDB_E_CLASSNOTREG));
  }
}

TEST_F(BrowserHostProbe, FailedSetUpIsUndoneAndTriedAgain) {
  TestWindow window;
  // The standard font object: created fine, but no control to place in a window.
  BrowserHost host(window.page(), kPaneBounds, {}, CLSID_StdFont);
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      host.Navigate(u"http://www.verbolo.test/verbolo/");
      FAIL() << "no exception";
    } catch (const EOleSysError& e) {
      EXPECT_EQ(typeid(e), typeid(EOleSysError));
      EXPECT_EQ(static_cast<std::uint32_t>(e.ErrorCode()), 0x80004002u);  // E_NOINTERFACE
      EXPECT_EQ(e.Message(), SystemWords(E_NOINTERFACE));
    }
    EXPECT_FALSE(host.IsSetUp());
  }
  EXPECT_THROW(host.Window(), EOleSysError);
}

TEST_F(BrowserHostProbe, ActivationInAWindowThatIsGoneRaisesOleError) {
  auto window = std::make_unique<TestWindow>();
  BrowserHost host(window->page(), kPaneBounds);
  host.SetUp();
  window.reset();
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      host.Window();
      FAIL() << "no exception";
    } catch (const EOleError& e) {
      EXPECT_EQ(typeid(e), typeid(EOleError));
      EXPECT_STREQ(e.what(), "OLE control activation failed");
    }
    EXPECT_FALSE(host.HasWindow());
  }
}

// The events the control cannot raise here (no HTML engine) are sent to our receiver the way
// the control sends them: through its own connection point for DWebBrowserEvents2.
class ControlEvents {
 public:
  explicit ControlEvents(IWebBrowser2& browser) {
    ComPtr<IConnectionPointContainer> points;
    EXPECT_EQ(browser.QueryInterface(IID_PPV_ARGS(&points)), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
    ComPtr<IEnumConnections> connections;
    EXPECT_EQ(point->EnumConnections(&connections), S_OK);
    CONNECTDATA connection{};
    ULONG fetched = 0;
    while (connections->Next(1, &connection, &fetched) == S_OK && fetched == 1) {
      ComPtr<IUnknown> sink;
      sink.Attach(connection.pUnk);
      ComPtr<IDispatch> dispatch;
      if (SUCCEEDED(sink.As(&dispatch))) sinks_.push_back(dispatch);
    }
    EXPECT_EQ(sinks_.size(), 1u) << "one receiver connected";
  }

  // arguments in declaration order
  HRESULT Fire(DISPID event, std::vector<VARIANT> arguments) {
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (sinks_.empty()) return E_FAIL;
    return sinks_[0]->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                             nullptr, nullptr, nullptr);
  }

 private:
  std::vector<ComPtr<IDispatch>> sinks_;
};

VARIANT Dispatch(IDispatch* value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_DISPATCH;
  V_DISPATCH(&v) = value;
  return v;
}
VARIANT Text(BSTR value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = value;
  return v;
}
VARIANT VariantRef(VARIANT* value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&v) = value;
  return v;
}
VARIANT FlagRef(VARIANT_BOOL* value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BYREF | VT_BOOL;
  V_BOOLREF(&v) = value;
  return v;
}
VARIANT Number(LONG value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}
VARIANT Flag(bool value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BOOL;
  V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

TEST_F(BrowserHostProbe, DocumentCompleteReachesItsCallback) {
  TestWindow window;
  Recorded recorded;
  BrowserHost host(window.page(), kPaneBounds, recorded.Events());
  ControlEvents events(host.Browser());
  const verbolo::win32::Bstr url(u"http://www.verbolo.test/verbolo/");
  VARIANT url_value = Text(url.get());
  ComPtr<IDispatch> own;
  ASSERT_EQ(host.Browser().QueryInterface(IID_PPV_ARGS(&own)), S_OK);
  ASSERT_EQ(events.Fire(DISPID_DOCUMENTCOMPLETE, {Dispatch(own.Get()), VariantRef(&url_value)}),
            S_OK);
  // A frame inside the page: another object than the pane's control.
  ComPtr<IDispatch> frame;
  ComPtr<IUnknown> font;
  ASSERT_EQ(CoCreateInstance(CLSID_StdFont, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&frame)),
            S_OK);
  ASSERT_EQ(events.Fire(DISPID_DOCUMENTCOMPLETE, {Dispatch(frame.Get()), VariantRef(&url_value)}),
            S_OK);
  ASSERT_EQ(recorded.completed.size(), 2u);
  EXPECT_EQ(recorded.completed[0].url, u"http://www.verbolo.test/verbolo/");
  EXPECT_TRUE(recorded.completed[0].top_level);
  EXPECT_FALSE(recorded.completed[1].top_level);
}

TEST_F(BrowserHostProbe, CallbackErrorsGoToTheBrowserErrorHandler) {
  TestWindow window;
  BrowserEvents throwing;
  throwing.document_complete = [](const NavigationEvent&) { throw EOleError("callback failed"); };
  BrowserHost host(window.page(), kPaneBounds, throwing);
  std::vector<std::string> reported;
  verbolo::win32::SetBrowserErrorHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reported.push_back(e.what());
    }
  });
  ControlEvents events(host.Browser());
  const verbolo::win32::Bstr url(u"http://www.verbolo.test/");
  VARIANT url_value = Text(url.get());
  EXPECT_EQ(events.Fire(DISPID_DOCUMENTCOMPLETE, {Dispatch(nullptr), VariantRef(&url_value)}),
            S_OK);
  verbolo::win32::SetBrowserErrorHandler({});
  EXPECT_EQ(reported, std::vector<std::string>{"callback failed"});
}

// A page opens a window: it opens in a plain top-level window of ours whose control is the
// one the opener loads the page into.
TEST_F(BrowserHostProbe, NewWindowOpensInAWindowOfOurs) {
  TestWindow window;
  BrowserHost host(window.page(), kPaneBounds);
  host.Window();
  ControlEvents events(host.Browser());
  ASSERT_TRUE(BrowserWindow::OpenWindows().empty());

  IDispatch* target = nullptr;
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT target_ref;
  VariantInit(&target_ref);
  V_VT(&target_ref) = VT_BYREF | VT_DISPATCH;
  V_DISPATCHREF(&target_ref) = &target;
  const verbolo::win32::Bstr context(u"http://www.verbolo.test/verbolo/");
  const verbolo::win32::Bstr url(u"http://www.verbolo.test/verbolo/popup.html");
  ASSERT_EQ(events.Fire(DISPID_NEWWINDOW3, {target_ref, FlagRef(&cancel), Number(0x6),
                                            Text(context.get()), Text(url.get())}),
            S_OK);
  EXPECT_EQ(cancel, VARIANT_FALSE);
  ASSERT_NE(target, nullptr);
  ComPtr<IDispatch> opened;
  opened.Attach(target);

  const std::vector<HWND> windows = BrowserWindow::OpenWindows();
  ASSERT_EQ(windows.size(), 1u);
  const HWND popup = windows[0];
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetParent(popup), nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), nullptr);
  EXPECT_TRUE((GetWindowLongW(popup, GWL_STYLE) & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);
  wchar_t class_name[64] = {};
  GetClassNameW(popup, class_name, 64);
  EXPECT_STREQ(class_name, BrowserWindow::kClassName);
  // The control it holds fills it.
  HWND control = GetWindow(popup, GW_CHILD);
  ASSERT_NE(control, nullptr);
  RECT client{}, bounds{};
  GetClientRect(popup, &client);
  GetWindowRect(control, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, client.right);
  EXPECT_EQ(bounds.bottom - bounds.top, client.bottom);
  SetWindowPos(popup, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(popup, &client);
  GetWindowRect(control, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, client.right);
  EXPECT_EQ(bounds.bottom - bounds.top, client.bottom);

  // The opener loads the page into the returned control: a real request.
  ComPtr<IWebBrowser2> popup_browser;
  ASSERT_EQ(opened.As(&popup_browser), S_OK);
  VARIANT address = Text(url.get());
  VARIANT missing;
  VariantInit(&missing);
  ASSERT_EQ(popup_browser->Navigate2(&address, &missing, &missing, &missing, &missing), S_OK);
  ASSERT_TRUE(PumpUntil([] { return !proxy->RequestLines().empty(); }));
  ExpectOneRequest("www.verbolo.test", "/verbolo/popup.html");

  // Its page's title is the window's caption; the page may close it.
  ControlEvents popup_events(*popup_browser.Get());
  const verbolo::win32::Bstr title(u"\u5f39\u51fa\u7a97\u53e3 popup");
  ASSERT_EQ(popup_events.Fire(DISPID_TITLECHANGE, {Text(title.get())}), S_OK);
  wchar_t caption[64] = {};
  GetWindowTextW(popup, caption, 64);
  EXPECT_EQ(std::wstring(caption), L"\u5f39\u51fa\u7a97\u53e3 popup");

  VARIANT_BOOL close_cancel = VARIANT_FALSE;
  ASSERT_EQ(popup_events.Fire(DISPID_WINDOWCLOSING, {Flag(false), FlagRef(&close_cancel)}), S_OK);
  EXPECT_EQ(close_cancel, VARIANT_FALSE);
  popup_browser.Reset();
  opened.Reset();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(popup); }, 5000));
  EXPECT_TRUE(BrowserWindow::OpenWindows().empty());

  // A pane is not closed by its page.
  VARIANT_BOOL pane_cancel = VARIANT_FALSE;
  ASSERT_EQ(events.Fire(DISPID_WINDOWCLOSING, {Flag(false), FlagRef(&pane_cancel)}), S_OK);
  EXPECT_EQ(pane_cancel, VARIANT_TRUE);
}

// Keys reach the control only when aimed at its window or a window inside it.
TEST_F(BrowserHostProbe, KeysAimedElsewhereAreNotOffered) {
  TestWindow window;
  BrowserHost host(window.page(), kPaneBounds);
  MSG f5{window.page(), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_FALSE(verbolo::win32::TranslateBrowserAccelerator(f5)) << "no window yet";
  const HWND control = host.Window();
  EXPECT_FALSE(verbolo::win32::TranslateBrowserAccelerator(f5)) << "aimed at the page";
  MSG click{control, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(verbolo::win32::TranslateBrowserAccelerator(click));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The program's own apartment: single-threaded, on the GUI thread.
  const HRESULT apartment = CoInitialize(nullptr);
  if (FAILED(apartment)) {
    std::fprintf(stderr, "CoInitialize failed: %08lx\n", static_cast<unsigned long>(apartment));
    return 1;
  }
  testing::AddGlobalTestEnvironment(new ProbeEnvironment);
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
