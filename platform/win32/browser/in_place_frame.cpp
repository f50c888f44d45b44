/*
 * GetWindow climbs from the stored window to its root at each call, and Find serves four
 * interfaces with one pointer, each deriving from the one before.
 */
#include "platform/win32/browser/in_place_frame.h"

namespace verbolo::win32 {

HRESULT InPlaceFrame::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = GetAncestor(window_, GA_ROOT);
  return *window != nullptr ? S_OK : E_FAIL;
}

void* InPlaceFrame::Find(REFIID iid) {
  if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
      iid == IID_IOleInPlaceFrame) {
    return static_cast<IOleInPlaceFrame*>(this);
  }
  return nullptr;
}

}  // namespace verbolo::win32
