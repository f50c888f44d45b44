// What the keyboard and the wheel can ask of a page besides moving through its history:
// zoom in steps, and print through the print dialog.
#pragma once

#include <webkit2/webkit2.h>

#include <span>

namespace verbolo::gtk {

// The zoom factors a view steps through, smallest first; 1 is the page's own size.
std::span<const double> ZoomSteps();
// The next step above (direction > 0) or below (direction < 0) current; stays at the ends.
double NextZoomStep(double current, int direction);

void ZoomBy(WebKitWebView* view, int direction);
void ResetZoom(WebKitWebView* view);

// Opens the print dialog for the page; a failure to print is reported in a message box.
void PrintPage(WebKitWebView* view);

}  // namespace verbolo::gtk
