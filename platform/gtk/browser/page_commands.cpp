// Zoom steps and printing for the browser views.
#include "platform/gtk/browser/page_commands.h"

#include <array>

#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/dialog_support.h"

namespace verbolo::gtk {

namespace {
constexpr std::array<double, 13> kZoomSteps = {0.3,  0.5, 0.67, 0.8, 0.9, 1.0, 1.1,
                                               1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// Zoom factors come back from the engine as doubles; a step counts as reached within this.
constexpr double kSameStep = 0.001;
}  // namespace

std::span<const double> ZoomSteps() { return kZoomSteps; }

double NextZoomStep(double current, int direction) {
  if (direction > 0) {
    for (double step : kZoomSteps) {
      if (step > current + kSameStep) return step;
    }
    return kZoomSteps.back();
  }
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
    if (*it < current - kSameStep) return *it;
  }
  return kZoomSteps.front();
}

void ZoomBy(WebKitWebView* view, int direction) {
  webkit_web_view_set_zoom_level(view,
                                 NextZoomStep(webkit_web_view_get_zoom_level(view), direction));
}

void ResetZoom(WebKitWebView* view) { webkit_web_view_set_zoom_level(view, 1.0); }

void PrintPage(WebKitWebView* view) {
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_signal_connect_object(
      operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer v) {
        RunGuarded([&] {
          ShowFailure(WEBKIT_WEB_VIEW(v), browser_texts::kPrintFailedTitle, error->message);
        });
      }),
      view, GConnectFlags(0));
  // The operation outlives this call while the job is printed; it goes when it is finished.
  g_signal_connect(operation, "finished",
                   G_CALLBACK(+[](WebKitPrintOperation* op, gpointer) { g_object_unref(op); }),
                   nullptr);
  Gtk::Window* parent = WindowOf(view);
  const WebKitPrintOperationResponse response =
      webkit_print_operation_run_dialog(operation, parent ? parent->gobj() : nullptr);
  // Cancelled: no job, so no "finished" will come.
  if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) g_object_unref(operation);
}

}  // namespace verbolo::gtk
