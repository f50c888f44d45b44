#include "platform/web_browser.h"

#include <memory>

#include "platform/browser_control_faults.h"
#include "platform/common/error_text.h"
#include "platform/gtk/browser/browser_view.h"
#include "platform/gtk/web_browser_peer.h"

namespace {
std::string Utf16ToUtf8(const std::u16string& text) {
  GError* error = nullptr;
  glong written = 0;
  std::unique_ptr<gchar, decltype(&g_free)> utf8(
      g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()),
                      static_cast<glong>(text.size()), nullptr, &written, &error),
      g_free);
  if (!utf8) {
    const std::string why = error->message;
    g_error_free(error);
    throw EOleException(verbolo::OleExceptionMessage("The address is not valid text: " + why,
                                                     verbolo::result_codes::E_INVALIDARG),
                        verbolo::result_codes::E_INVALIDARG);
  }
  return std::string(utf8.get(), static_cast<std::size_t>(written));
}

void CheckAddress(const std::string& url) {
  GError* error = nullptr;
  if (g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, &error)) return;
  const std::string why = error->message;
  g_error_free(error);
  throw EOleException(verbolo::OleExceptionMessage("The address is not valid: " + why,
                                                   verbolo::result_codes::E_INVALIDARG),
                      verbolo::result_codes::E_INVALIDARG);
}
}  // namespace

TWebBrowser::Peer::Peer() {
  set_visible_window(true);
  show();
  // The control object comes with the pane. Making all views while the layout loads, before
  // any of them starts loading, is also the cheaper order for start-up: a view made once the
  // first load has begun costs the main thread about twice as much.
  view_ = verbolo::gtk::NewBrowserView();
  g_object_ref_sink(view_);
}

TWebBrowser::Peer::~Peer() { ReleaseControl(); }

void TWebBrowser::Peer::SetUpControl() {
  if (set_up_) return;
  const auto& faults = verbolo::CurrentBrowserControlFaults();
  // The first step, the control's initial state, is where a failure is made to happen: nothing
  // is connected yet, so there is nothing to undo and the next use starts again.
  if (faults.set_up) {
    if (const std::optional<HRESULT> code = faults.set_up(ComponentName())) {
      throw EOleSysError(*code);
    }
  }
  // A complete browser: keys, windows, downloads, dialogs and the rest.
  verbolo::gtk::AttachBrowserBehaviour(view_);
  set_up_ = true;
  offers_interface_ = !(faults.lacks_interface && faults.lacks_interface(ComponentName()));
  // The view loads without a window; it joins the pane when the pane gets its window.
  if (get_realized()) AttachView();
}

void TWebBrowser::Peer::AttachView() {
  if (!set_up_ || gtk_widget_get_parent(GTK_WIDGET(view_))) return;
  gtk_container_add(GTK_CONTAINER(gobj()), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
}

void TWebBrowser::Peer::ReleaseControl() {
  if (!view_) return;
  WebKitWebView* view = view_;
  view_ = nullptr;
  set_up_ = false;
  // A web process busy in a script would notice only when its script ends that the pane is
  // gone; ending it here means no process of the program outlives it.
  webkit_web_view_terminate_web_process(view);
  // The pane's own reference keeps the view until here, even if the window's teardown has
  // destroyed it already; destroying twice is harmless.
  gtk_widget_destroy(GTK_WIDGET(view));
  g_object_unref(view);
}

WebKitWebView* TWebBrowser::Peer::DefaultInterface() {
  SetUpControl();
  if (!offers_interface_) throw EIntfCastError("Interface not supported");
  return view_;
}

void TWebBrowser::Peer::Navigate(const std::u16string& URL) {
  WebKitWebView* view = DefaultInterface();
  const std::string url = Utf16ToUtf8(URL);
  const auto& faults = verbolo::CurrentBrowserControlFaults();
  if (faults.navigate) {
    if (const std::optional<verbolo::NavigateFailure> failure =
            faults.navigate(ComponentName(), url)) {
      throw EOleException(verbolo::OleExceptionMessage(failure->description, failure->code),
                          failure->code);
    }
  }
  CheckAddress(url);
  webkit_web_view_load_uri(view, url.c_str());
}

GtkWidget* TWebBrowser::Peer::Handle() {
  SetUpControl();
  const auto& faults = verbolo::CurrentBrowserControlFaults();
  const std::optional<verbolo::WindowFailure> failure =
      faults.window ? faults.window(ComponentName()) : std::nullopt;
  if (failure == verbolo::WindowFailure::ActivationFails) {
    throw EOleError("OLE control activation failed");
  }
  // Realising the pane realises its parents first; a page that is not in front stays hidden.
  gtk_widget_realize(GTK_WIDGET(gobj()));
  AttachView();
  gtk_widget_realize(GTK_WIDGET(view_));
  if (failure == verbolo::WindowFailure::NoWindow || !gtk_widget_get_window(GTK_WIDGET(view_))) {
    throw EOleError("Could not obtain OLE control window handle");
  }
  return GTK_WIDGET(gobj());
}

bool TWebBrowser::Peer::HandleAllocated() const {
  return set_up_ && gtk_widget_get_realized(GTK_WIDGET(view_));
}

void TWebBrowser::Peer::on_realize() {
  Gtk::EventBox::on_realize();
  SetUpControl();
  AttachView();
}

TWebBrowser::TWebBrowser(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TWebBrowser::Peer& TWebBrowser::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TWebBrowser::Navigate(const std::u16string& URL) { GetPeer().Navigate(URL); }

WindowHandle TWebBrowser::Handle() { return GetPeer().Handle(); }

bool TWebBrowser::HandleAllocated() const { return GetPeer().HandleAllocated(); }

bool TWebBrowser::SetUp() const { return GetPeer().SetUp(); }

namespace verbolo::gtk {
Gtk::EventBox& WidgetOf(const TWebBrowser& pane) { return pane.GetPeer(); }
WebKitWebView* ViewOf(TWebBrowser& pane) { return pane.GetPeer().DefaultInterface(); }
}  // namespace verbolo::gtk
