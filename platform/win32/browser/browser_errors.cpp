/*
 * Passes exceptions caught during the control's callbacks to one replaceable handler, and falls
 * back to stderr and the debugger output when none is set or the handler throws.
 */
#include "platform/win32/browser/browser_errors.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
BrowserErrorHandler& Handler() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static BrowserErrorHandler handler;
  return handler;
}

void WriteError(std::exception_ptr error) noexcept {
  std::string text = "Error in the browser control's notification: ";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "unknown error";
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  OutputDebugStringW((Widen(text) + L"\n").c_str());
}
}  // namespace

void SetBrowserErrorHandler(BrowserErrorHandler handler) { Handler() = std::move(handler); }

void ReportBrowserError(std::exception_ptr error) noexcept {
  if (!Handler()) return WriteError(error);
  try {
    Handler()(error);
  } catch (...) {
    // The original goes first: the handler may have thrown before reporting it.
    WriteError(error);
    WriteError(std::current_exception());
  }
}

}  // namespace verbolo::win32
