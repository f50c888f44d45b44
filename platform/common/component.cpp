#include "platform/common/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go first, newest first, as the owner's destruction takes them with it.
  while (!owned_.empty()) {
    TComponent* last = owned_.back();
    owned_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) {
    auto& siblings = owner_->owned_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}
