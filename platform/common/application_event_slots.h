// The application object's application-wide event slots and their handler types.
#pragma once

#include <exception>
#include <functional>

#include "platform/common/tag_msg.h"
#include "platform/common/tobject.h"

using TMessageEvent = std::function<void(tagMSG& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

namespace verbolo {

struct ApplicationEventSlots {
  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
};

}  // namespace verbolo
