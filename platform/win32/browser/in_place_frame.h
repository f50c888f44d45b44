// The frame the browser control sees while it is active in place: the top-level window that
// holds its pane. We offer it no menus, no toolbar space and no status bar; the control keeps
// its own keys (BrowserHost::TranslateAccelerator hands them over).
#pragma once

#include <ole2.h>
#include <windows.h>

#include "platform/win32/browser/com_object.h"

namespace verbolo::win32 {

class InPlaceFrame final : public ComObject<IOleInPlaceFrame> {
 public:
  // window: the pane's parent; the frame is its top-level ancestor, looked up when asked, so a
  // page that moves to another window takes its frame along.
  explicit InPlaceFrame(HWND window) : window_(window) {}

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceUIWindow
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
    return INPLACE_E_NOTOOLSPACE;
  }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override {
    return S_OK;
  }
  // IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  void* Find(REFIID iid) override;

  HWND window_;
};

}  // namespace verbolo::win32
