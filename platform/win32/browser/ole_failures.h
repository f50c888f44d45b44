// Failing result codes of the browser control, turned into the program's exceptions with the
// system's own wording.
#pragma once

#include <windows.h>

#include <string>

namespace verbolo::win32 {

// The system's message text for a result code (FormatMessage), in UTF-8 and trimmed of
// trailing spaces, control characters and full stops; empty when the system has no text.
std::string SystemTextOf(HRESULT code);

// EOleSysError: the system's text for code, else "OLE error XXXXXXXX".
[[noreturn]] void RaiseOleSysError(HRESULT code);

// EOleException for a call on the control that failed with code: the description the control
// left in the thread's error information, else the system's text, else "OLE error XXXXXXXX".
// Call ClearErrorInfo() before the call, so that a description left by an earlier call is not
// taken for this one's.
[[noreturn]] void RaiseOleException(HRESULT code);
void ClearErrorInfo();

}  // namespace verbolo::win32
