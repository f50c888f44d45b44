/*
 * Connects the application's single event slots to many components. The constructor fills the
 * slots with lambdas that call the Do methods, and these pass the event to the components'
 * handlers through ForEachNewestFirst.
 */
#include "platform/common/multi_caster.h"

#include <algorithm>

#include "platform/common/application_events.h"

TMultiCaster* MultiCaster = nullptr;

TMultiCaster::TMultiCaster(verbolo::ApplicationEventSlots& slots,
                           std::function<void(const std::exception&)> show_exception)
    : slots_(slots), show_exception_(std::move(show_exception)) {
  slots_.OnMessage = [this](tagMSG& Msg, bool& Handled) { DoMessage(Msg, Handled); };
  slots_.OnIdle = [this](TObject* Sender, bool& Done) { DoIdle(Sender, Done); };
  slots_.OnException = [this](TObject* Sender, const std::exception& E) {
    DoException(Sender, E);
  };
}

// The lambdas in the slots hold this object's address, so the slots are emptied before it goes;
// the slots object must therefore outlive it.
TMultiCaster::~TMultiCaster() { slots_ = verbolo::ApplicationEventSlots{}; }

void TMultiCaster::Add(TApplicationEvents* component) { components_.push_back(component); }

void TMultiCaster::Remove(TApplicationEvents* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}

void TMultiCaster::ForEachNewestFirst(const std::function<void(TApplicationEvents&)>& visit) {
  dispatch_cancelled_ = false;
  // Handlers may create or destroy components, which would invalidate iterators into components_.
  // Walking a copy avoids that; each pointer is looked up in the live list before use, and
  // components added meanwhile wait for the next event.
  const std::vector<TApplicationEvents*> snapshot = components_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend() && !dispatch_cancelled_; ++it) {
    if (std::find(components_.begin(), components_.end(), *it) == components_.end()) continue;
    visit(**it);
  }
  dispatch_cancelled_ = false;
}

// Handled is not tested between components: later ones still get the message unless a handler
// calls CancelDispatch.
void TMultiCaster::DoMessage(tagMSG& Msg, bool& Handled) {
  ForEachNewestFirst([&](TApplicationEvents& c) {
    if (c.OnMessage) c.OnMessage(Msg, Handled);
  });
}

void TMultiCaster::DoIdle(TObject* Sender, bool& Done) {
  ForEachNewestFirst([&](TApplicationEvents& c) {
    if (c.OnIdle) c.OnIdle(Sender, Done);
  });
}

void TMultiCaster::DoException(TObject* Sender, const std::exception& E) {
  bool someone_handled = false;
  ForEachNewestFirst([&](TApplicationEvents& c) {
    if (!c.OnException) return;
    // Having a handler is enough to suppress show_exception_, whatever that handler does.
    someone_handled = true;
    c.OnException(Sender, E);
  });
  if (!someone_handled && show_exception_) show_exception_(E);
}
