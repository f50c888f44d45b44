// The ambient properties our sites answer when the browser control asks its container (through
// the site's IDispatch): what the control may download, that it shows no dialogs of its own
// for script errors, and that it runs for a user (not in a designer).
#pragma once

#include <oaidl.h>
#include <windows.h>

namespace verbolo::win32 {

// What the control downloads and plays: images, videos and background sounds, the control's
// own choice when a host says nothing. Scripts, Java and ActiveX follow the user's security
// zones, as in the system's browser.
DWORD AmbientDownloadControl();

// Fills value with the ambient property dispid and returns S_OK, or returns
// DISP_E_MEMBERNOTFOUND for a property we leave to the control.
HRESULT ReadAmbientProperty(DISPID dispid, VARIANT* value);

}  // namespace verbolo::win32
