// TComponent: a named object owned by another component and destroyed with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/common/tobject.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // A number the program may attach to a component; the class library gives it no meaning.
  int Tag = 0;

  // Called once the layout that created the component has been read completely.
  virtual void Loaded() {}

  // Components owned by this one, in creation order.
  const std::vector<TComponent*>& Components() const { return owned_; }

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> owned_;
};
