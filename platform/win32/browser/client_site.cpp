/*
 * Answers the questions a hosted control asks its container: which window to go into, at what
 * rectangle, with which frame, and what the ambient properties are. The placement answers come
 * from the stored parent, bounds and frame, and detaching clears the parent and frame so that
 * later activation attempts are refused. Optional services are declined with a null result through
 * one shared helper.
 */
#include "platform/win32/browser/client_site.h"

#include "platform/win32/browser/ambient_properties.h"

namespace verbolo::win32 {
namespace {
// Nulls the out pointer before returning the given code, so a caller that ignores the code does
// not read an uninitialised pointer.
template <class T>
HRESULT NoObject(T** out, HRESULT result) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return result;
}
}  // namespace

ClientSite::ClientSite(HWND parent, const RECT& bounds) : parent_(parent), bounds_(bounds) {
  frame_.Attach(new InPlaceFrame(parent));
}

// From here on GetWindow returns E_FAIL, CanInPlaceActivate S_FALSE and GetWindowContext
// E_UNEXPECTED. The site itself lives until its last reference is released.
void ClientSite::Detach() {
  parent_ = nullptr;
  frame_.Reset();
}

HRESULT ClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  return NoObject(moniker, E_NOTIMPL);
}

// A pane is not part of a compound document: there is no container to enumerate.
HRESULT ClientSite::GetContainer(IOleContainer** container) {
  return NoObject(container, E_NOINTERFACE);
}

HRESULT ClientSite::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = parent_;
  return parent_ != nullptr ? S_OK : E_FAIL;
}

// A control cannot go into a window that no longer exists (or a detached site).
HRESULT ClientSite::CanInPlaceActivate() {
  return parent_ != nullptr && IsWindow(parent_) ? S_OK : S_FALSE;
}

HRESULT ClientSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                     LPRECT position, LPRECT clip,
                                     LPOLEINPLACEFRAMEINFO frame_info) {
  if (frame == nullptr || doc == nullptr || position == nullptr || clip == nullptr ||
      frame_info == nullptr) {
    return E_POINTER;
  }
  *doc = nullptr;  // no document window between the pane and the frame
  *frame = nullptr;
  if (!frame_) return E_UNEXPECTED;
  // CopyTo adds a reference, which the caller must release.
  frame_.CopyTo(frame);
  *position = bounds_;
  *clip = bounds_;
  frame_info->cb = sizeof(OLEINPLACEFRAMEINFO);
  frame_info->fMDIApp = FALSE;
  // The frame is the top-level window above the parent, while the rectangles stay in the parent's
  // client coordinates.
  frame_info->hwndFrame = GetAncestor(parent_, GA_ROOT);
  frame_info->haccel = nullptr;
  frame_info->cAccelEntries = 0;
  return S_OK;
}

HRESULT ClientSite::GetOptionKeyPath(LPOLESTR* key, DWORD) { return NoObject(key, E_NOTIMPL); }

HRESULT ClientSite::GetDropTarget(IDropTarget*, IDropTarget** target) {
  return NoObject(target, E_NOTIMPL);
}

HRESULT ClientSite::GetExternal(IDispatch** external) { return NoObject(external, S_FALSE); }

HRESULT ClientSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  return NoObject(translated, S_FALSE);
}

HRESULT ClientSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
  return NoObject(filtered, S_FALSE);
}

HRESULT ClientSite::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ClientSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) { return NoObject(info, E_NOTIMPL); }

HRESULT ClientSite::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                           EXCEPINFO*, UINT*) {
  // flags is a bit mask, so the bit is tested rather than the whole value: a method call combined
  // with a property read (1 | 2 = 3) passes, while a plain method call (1) or a property write (4)
  // is refused.
  if ((flags & DISPATCH_PROPERTYGET) == 0 || result == nullptr) return DISP_E_MEMBERNOTFOUND;
  return ReadAmbientProperty(dispid, result);
}

// The casts matter because each base interface has its own pointer inside the object and the
// result travels as void*. IUnknown must give the same pointer every time, as COM compares it for
// identity.
void* ClientSite::Find(REFIID iid) {
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) return static_cast<IOleClientSite*>(this);
  if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    return static_cast<IOleInPlaceSite*>(this);
  }
  if (iid == IID_IDocHostUIHandler) return static_cast<IDocHostUIHandler*>(this);
  if (iid == IID_IDispatch) return static_cast<IDispatch*>(this);
  return nullptr;
}

}  // namespace verbolo::win32
