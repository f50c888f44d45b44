/*
 * Keeps the ownership tree: a component joins its owner's list on construction and leaves it on
 * destruction, whichever side starts the deletion.
 */
#include "platform/common/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (!owner_) return;
  owner_->owned_.push_back(this);
  // The new component's derived parts are not constructed yet, so an override must not rely on its
  // final type.
  owner_->Notification(this, TOperation::opInsert);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->owned_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    owner_->Notification(this, TOperation::opRemove);
  }
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  if (Name.empty()) return nullptr;
  for (TComponent* component : owned_) {
    if (component->Name() == Name) return component;
  }
  return nullptr;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::DestroyComponents() {
  // Owned components go newest first, as the owner's destruction takes them with it.
  while (!owned_.empty()) {
    TComponent* last = owned_.back();
    owned_.pop_back();
    // Cleared first, so that the child's destructor neither searches this list nor calls back into
    // an owner that may be half destroyed.
    last->owner_ = nullptr;
    delete last;
  }
}
