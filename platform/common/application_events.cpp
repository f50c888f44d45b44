/*
 * Registers each component with a dispatcher when it is constructed and removes it when it is
 * destroyed. The dispatcher is held by reference, so it must outlive the components registered
 * with it.
 */
#include "platform/common/application_events.h"

#include <stdexcept>

#include "platform/common/multi_caster.h"

namespace {
TMultiCaster& ProcessDispatcher() {
  if (!MultiCaster) {
    throw std::logic_error("TApplicationEvents created before the application object");
  }
  return *MultiCaster;
}
}  // namespace

TApplicationEvents::TApplicationEvents(TComponent* Owner, TMultiCaster& caster)
    : TComponent(Owner), caster_(caster) {
  caster_.Add(this);
}

TApplicationEvents::TApplicationEvents(TComponent* Owner)
    : TApplicationEvents(Owner, ProcessDispatcher()) {}

TApplicationEvents::~TApplicationEvents() { caster_.Remove(this); }
