/*
 * Answers the control's questions about its container by filling the caller's VARIANT, with a
 * not-found code for whatever it does not cover.
 */
#include "platform/win32/browser/ambient_properties.h"

#include <idispids.h>
#include <mshtmdid.h>
#include <olectl.h>

namespace verbolo::win32 {

DWORD AmbientDownloadControl() { return DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS; }

HRESULT ReadAmbientProperty(DISPID dispid, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  // VariantInit overwrites without freeing, so earlier contents are not released; an unknown
  // dispid leaves value as VT_EMPTY.
  VariantInit(value);
  switch (dispid) {
    case DISPID_AMBIENT_DLCONTROL:
      V_VT(value) = VT_I4;
      V_I4(value) = static_cast<LONG>(AmbientDownloadControl());
      return S_OK;
    case DISPID_AMBIENT_SILENT:  // the same as the control's Silent property, which we set
    case DISPID_AMBIENT_USERMODE:
      V_VT(value) = VT_BOOL;
      V_BOOL(value) = VARIANT_TRUE;
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace verbolo::win32
