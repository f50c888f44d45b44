// Errors raised while the browser control is calling us (its notifications, a new window that
// cannot be opened) cannot travel back through the control. They are handed to one handler
// that the application installs, which reports them as any other error.
#pragma once

#include <exception>
#include <functional>

namespace verbolo::win32 {

using BrowserErrorHandler = std::function<void(std::exception_ptr)>;

// Replaces the handler; an empty one restores the default, which writes the error's message to
// the standard error stream and the debugger output.
void SetBrowserErrorHandler(BrowserErrorHandler handler);

// Hands error to the handler. An error inside the handler itself goes to the default.
void ReportBrowserError(std::exception_ptr error) noexcept;

}  // namespace verbolo::win32
