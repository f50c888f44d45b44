/*
 * Receives the browser control's events as IDispatch calls and turns the handled ones into typed
 * calls on the event target. Invoke guards the call against a detached target, early deletion and
 * exceptions; Deliver picks the event by its id and checks the argument count; EventArguments then
 * unpacks the variants. Output arguments are handed on as pointers into the caller's storage, so
 * what the target writes there reaches the control directly.
 */
#include "platform/win32/browser/event_sink.h"

#include <exdisp.h>
#include <exdispid.h>

#include <exception>

#include "platform/win32/browser/browser_errors.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
// The arguments of an event, by their position in the event's declaration (the control passes
// them last first).
class EventArguments {
 public:
  explicit EventArguments(const DISPPARAMS& params) : params_(params) {}
  // Must succeed before any accessor below is used: they index the array without a range check.
  bool Are(UINT count) const { return params_.cArgs == count && params_.rgvarg != nullptr; }

  // A value the control may pass directly or through a reference to a variant.
  const VARIANT& Value(UINT position) const {
    // Turns a declared position into an index in the reversed array: with 7 arguments, the address
    // at position 1 is at index 7 - 1 - 1 = 5.
    const VARIANT& argument = params_.rgvarg[params_.cArgs - 1 - position];
    if (V_VT(&argument) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&argument) != nullptr) {
      return *V_VARIANTREF(&argument);
    }
    return argument;
  }
  // The variant as passed, without following a reference to another variant. The output accessors
  // use it because they need the by-reference type itself.
  VARIANT& Raw(UINT position) const { return params_.rgvarg[params_.cArgs - 1 - position]; }

  // Gives an empty string for a variant that holds neither a string nor a usable reference to one.
  std::u16string Text(UINT position) const {
    const VARIANT& value = Value(position);
    if (V_VT(&value) == VT_BSTR) return Utf16FromBstr(V_BSTR(&value));
    if (V_VT(&value) == (VT_BYREF | VT_BSTR) && V_BSTRREF(&value) != nullptr) {
      return Utf16FromBstr(*V_BSTRREF(&value));
    }
    return {};
  }
  std::int32_t Number(UINT position) const {
    const VARIANT& value = Value(position);
    switch (V_VT(&value)) {
      case VT_I4:
      case VT_INT:
        return V_I4(&value);
      case VT_UI4:
      case VT_UINT:
        // Keeps the bit pattern, so codes with the top bit set come out negative: 0xFFFFFFFF
        // becomes -1.
        return static_cast<std::int32_t>(V_UI4(&value));
      case VT_BYREF | VT_I4:
        return V_I4REF(&value) != nullptr ? *V_I4REF(&value) : 0;
      default:
        return 0;
    }
  }
  bool Flag(UINT position) const {
    const VARIANT& value = Value(position);
    // Compared with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
    return V_VT(&value) == VT_BOOL && V_BOOL(&value) != VARIANT_FALSE;
  }
  // The pointer is borrowed from the event's arguments. No reference is added, so a target that
  // keeps it must add its own.
  IDispatch* Dispatch(UINT position) const {
    const VARIANT& value = Value(position);
    return V_VT(&value) == VT_DISPATCH ? V_DISPATCH(&value) : nullptr;
  }
  VARIANT_BOOL* FlagOut(UINT position) const {
    VARIANT& value = Raw(position);
    return V_VT(&value) == (VT_BYREF | VT_BOOL) ? V_BOOLREF(&value) : nullptr;
  }
  IDispatch** DispatchOut(UINT position) const {
    VARIANT& value = Raw(position);
    return V_VT(&value) == (VT_BYREF | VT_DISPATCH) ? V_DISPATCHREF(&value) : nullptr;
  }

 private:
  const DISPPARAMS& params_;
};
}  // namespace

HRESULT EventSink::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  return E_NOTIMPL;
}

HRESULT EventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                          EXCEPINFO*, UINT*) {
  // An event after Detach is reported as handled, so the control sees no error.
  if (target_ == nullptr || params == nullptr) return S_OK;
  // Keeps this sink alive even if a handler lets go of the host, and with it the sink.
  AddRef();
  HRESULT result = S_OK;
  try {
    result = Deliver(dispid, *params);
  } catch (...) {
    // The exception stops here instead of crossing into the control's code, and result is still
    // S_OK.
    ReportBrowserError(std::current_exception());
  }
  // This may delete the sink, so after it just the local result is used.
  Release();
  return result;
}

// The argument positions follow each event's declaration in DWebBrowserEvents2.
HRESULT EventSink::Deliver(DISPID dispid, const DISPPARAMS& params) {
  const EventArguments arguments(params);
  switch (dispid) {
    case DISPID_BEFORENAVIGATE2:  // (frame, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
      if (!arguments.Are(7)) return DISP_E_BADPARAMCOUNT;
      // The Cancel argument at position 6 is not passed on, so the target cannot stop a navigation
      // from here.
      target_->BeforeNavigate(arguments.Dispatch(0), arguments.Text(1));
      return S_OK;
    case DISPID_NAVIGATEERROR:  // (frame, URL, Frame, StatusCode, Cancel)
      if (!arguments.Are(5)) return DISP_E_BADPARAMCOUNT;
      target_->NavigateError(arguments.Dispatch(0), arguments.Text(1), arguments.Number(3));
      return S_OK;
    case DISPID_DOCUMENTCOMPLETE:  // (frame, URL)
      if (!arguments.Are(2)) return DISP_E_BADPARAMCOUNT;
      target_->DocumentComplete(arguments.Dispatch(0), arguments.Text(1));
      return S_OK;
    case DISPID_NEWWINDOW3: {  // (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl)
      if (!arguments.Are(5)) return DISP_E_BADPARAMCOUNT;
      IDispatch** target = arguments.DispatchOut(0);
      VARIANT_BOOL* cancel = arguments.FlagOut(1);
      // Both pointers are checked before the call, so the target can write through them without
      // testing for null.
      if (target == nullptr || cancel == nullptr) return DISP_E_TYPEMISMATCH;
      // Position 4 is the address to open; position 3 is the address of the page that asked for
      // the window.
      target_->NewWindow(target, cancel, arguments.Text(4));
      return S_OK;
    }
    case DISPID_WINDOWCLOSING: {  // (IsChildWindow, Cancel)
      if (!arguments.Are(2)) return DISP_E_BADPARAMCOUNT;
      VARIANT_BOOL* cancel = arguments.FlagOut(1);
      if (cancel == nullptr) return DISP_E_TYPEMISMATCH;
      target_->WindowClosing(arguments.Flag(0), cancel);
      return S_OK;
    }
    case DISPID_TITLECHANGE:  // (Text)
      if (!arguments.Are(1)) return DISP_E_BADPARAMCOUNT;
      target_->TitleChange(arguments.Text(0));
      return S_OK;
    // Events not listed above succeed without any action.
    default:
      return S_OK;
  }
}

// DWebBrowserEvents2 is a dispatch-only interface with no methods of its own in the vtable, so the
// IDispatch pointer answers for it and its events arrive through Invoke.
void* EventSink::Find(REFIID iid) {
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    return static_cast<IDispatch*>(this);
  }
  return nullptr;
}

}  // namespace verbolo::win32
