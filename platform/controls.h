// TControl and TWinControl: the components that show on a form. A control stands in a parent
// control, the one whose area holds it; it is owned, like every component, by its form. What a
// control is on screen is the backend's: each control keeps a peer, which only the backend
// defines, and the control's member functions are the backend's too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/common/component.h"
#include "platform/common/window_handle.h"

class TWinControl;

class TControl : public TComponent {
 public:
  // The backend's side of the control (its widget, say).
  struct Peer;

  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Names the control's window after the component as well.
  void SetName(std::string name) override;

  // Places the control in its parent's area, in pixels from the area's top-left corner. The
  // size is kept only by a control that does not size itself to its caption.
  void SetBounds(int Left, int Top, int Width, int Height);

  Peer& GetPeer() const { return *peer_; }

 protected:
  // Makes the control with its peer and puts it into Parent (which may be null for a form).
  TControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer);

 private:
  TWinControl* parent_;
  std::unique_ptr<Peer> peer_;
};

// A control that has a window of its own and can hold other controls.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;  // destroys the controls it still holds, the last one first

  // The control's window, created now if it has none yet.
  virtual WindowHandle Handle();
  virtual bool HandleAllocated() const;

  // The controls that stand in this one, in the order they were put there.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const { return controls_.at(static_cast<std::size_t>(Index)); }

 protected:
  TWinControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer);

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};
