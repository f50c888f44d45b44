// TMultiCaster: takes over the application object's event slots and forwards each application
// event to every live TApplicationEvents component, the most recently created first.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/common/application_event_slots.h"

class TApplicationEvents;

class TMultiCaster : public TObject {
 public:
  // show_exception is what an exception falls back to when no component handles OnException.
  TMultiCaster(verbolo::ApplicationEventSlots& slots,
               std::function<void(const std::exception&)> show_exception);
  ~TMultiCaster() override;

  // Stops the dispatch in progress after the handler that is running now.
  void CancelDispatch() { dispatch_cancelled_ = true; }

  std::size_t Count() const { return components_.size(); }

  void DoMessage(tagMSG& Msg, bool& Handled);
  void DoIdle(TObject* Sender, bool& Done);
  void DoException(TObject* Sender, const std::exception& E);

 private:
  friend class TApplicationEvents;
  void Add(TApplicationEvents* component);
  void Remove(TApplicationEvents* component);

  // Calls visit for each live component from the most recently created to the oldest. A
  // component destroyed by an earlier handler of the same dispatch is skipped.
  void ForEachNewestFirst(const std::function<void(TApplicationEvents&)>& visit);

  verbolo::ApplicationEventSlots& slots_;
  std::function<void(const std::exception&)> show_exception_;
  std::vector<TApplicationEvents*> components_;
  bool dispatch_cancelled_ = false;
};

// The one dispatcher of the process; the application object creates it at start-up.
extern TMultiCaster* MultiCaster;
