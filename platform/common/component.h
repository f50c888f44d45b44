// TComponent: a named object owned by another component and destroyed with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/tobject.h"

// What happened to a component that its owner is told of.
enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Virtual, so that a control can name its window after the component.
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // A number the program may attach to a component; the class library gives it no meaning.
  int Tag = 0;

  // Called once the layout that created the component has been read completely.
  virtual void Loaded() {}

  // Components owned by this one, in creation order.
  const std::vector<TComponent*>& Components() const { return owned_; }
  // The owned component of that name, or null.
  TComponent* FindComponent(std::string_view Name) const;

 protected:
  // Tells the owner that a component it owns has just been made (opInsert) or is going
  // (opRemove). A component that its owner destroys itself is not reported.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // Destroys the owned components, the most recently created first. The destructor does this
  // too; a class whose own parts must outlive its components calls it earlier.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> owned_;
};
