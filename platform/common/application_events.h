// TApplicationEvents: a component that receives the application-wide events through the
// dispatcher for as long as it lives.
#pragma once

#include "platform/common/application_event_slots.h"
#include "platform/common/component.h"

class TMultiCaster;

class TApplicationEvents : public TComponent {
 public:
  explicit TApplicationEvents(TComponent* Owner, TMultiCaster& caster);
  explicit TApplicationEvents(TComponent* Owner);  // registers with the process's dispatcher
  ~TApplicationEvents() override;

  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;

 private:
  TMultiCaster& caster_;
};
