// The reference counting and interface lookup that every COM object of ours shares. Our
// objects live on the one GUI thread (the single-threaded apartment), so the count is a plain
// integer.
#pragma once

#include <unknwn.h>
#include <windows.h>

namespace verbolo::win32 {

// Derive from ComObject<I1, I2, ...> and answer Find(iid) with the interface that iid names.
// One AddRef, Release and QueryInterface serve every interface the object implements. Objects
// start with one reference, which the creator owns (wrap it with ComPtr::Attach).
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = Find(iid);
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

  // The interface pointer that answers iid (IID_IUnknown included), or null.
  virtual void* Find(REFIID iid) = 0;

 private:
  ULONG references_ = 1;
};

}  // namespace verbolo::win32
