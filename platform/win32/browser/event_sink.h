// Our receiver of the browser control's events (DWebBrowserEvents2): it unpacks the few
// events a pane handles into plain values and passes them on; every other event is left to
// the control.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32/browser/com_object.h"

namespace verbolo::win32 {

// The side that handles the events (the pane's host).
class BrowserEventTarget {
 public:
  virtual void BeforeNavigate(IDispatch* frame, const std::u16string& url) = 0;
  virtual void NavigateError(IDispatch* frame, const std::u16string& url, std::int32_t status) = 0;
  virtual void DocumentComplete(IDispatch* frame, const std::u16string& url) = 0;
  // The control wants a window for a page; *target receives the new control's dispatch
  // interface (with a reference), or *cancel is set.
  virtual void NewWindow(IDispatch** target, VARIANT_BOOL* cancel, const std::u16string& url) = 0;
  virtual void WindowClosing(bool child_window, VARIANT_BOOL* cancel) = 0;
  virtual void TitleChange(const std::u16string& title) = 0;

 protected:
  ~BrowserEventTarget() = default;
};

class EventSink final : public ComObject<IDispatch> {
 public:
  explicit EventSink(BrowserEventTarget* target) : target_(target) {}
  // The host is gone; later events are ignored.
  void Detach() { target_ = nullptr; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

 private:
  void* Find(REFIID iid) override;
  HRESULT Deliver(DISPID dispid, const DISPPARAMS& params);

  BrowserEventTarget* target_;
};

}  // namespace verbolo::win32
