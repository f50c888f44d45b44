// The Win32 side of every control: its window, how the windows of the controls standing in it
// are made inside it, and the look (font, background) a control takes from its parent. Each
// control class's peer derives from this one.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/controls.h"

namespace verbolo::win32 {
// What a form's controls take from it, since none sets a font or colour of its own.
struct InheritedLook {
  HFONT font = nullptr;
  HBRUSH background = nullptr;
  COLORREF background_color = 0;
};
}  // namespace verbolo::win32

struct TControl::Peer {
  Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  // Destroys the control's window, after the windows of the controls standing in it.
  virtual ~Peer();

  // The control's window; null while it has none (a browser pane gets it on demand).
  HWND Window() const { return window_; }
  // The window in which the windows of the controls standing in this one are made.
  virtual HWND ClientWindow() { return window_; }
  // Whether the control fills its parent's area (a page control, a page, a browser pane)
  // rather than standing at a place in it.
  virtual bool FillsParent() const { return false; }

  // Puts the control into its parent: it takes the parent's look, and the parent adopts it.
  void Join(Peer& parent);
  // Makes the control's window inside its parent's client window.
  virtual void CreateIn(Peer& parent) = 0;
  // The parent's side: takes in a control that is made in this one (its window is made now)
  // and places one that stands at a place. Throw std::logic_error for what this cannot hold.
  virtual void Adopt(Peer& child);
  virtual void Move(Peer& child, int left, int top);
  // Gives the control its size; a control that sizes itself to its caption ignores it.
  virtual void Resize(int width, int height);
  // The area in the client window that the controls filling this one are given.
  virtual RECT FillArea();
  // Gives every control that fills this one the fill area, after a change of size.
  void LayOutChildren();
  // Takes area (in the parent's client coordinates) as the control's place and size, as a
  // control that fills its parent does.
  virtual void FitTo(const RECT& area);

  // Called when the control's window, with all its parents, has become visible for the first
  // time or again; the default passes it on to the controls standing in it.
  virtual void Revealed();

  // Offered a keyboard message aimed at this control's window or a window inside it, before
  // the loop translates and dispatches it; true claims it (it is then not dispatched).
  virtual bool PreTranslateMessage(MSG& message);
  // The window procedure of the program's own window classes.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A notification (WM_NOTIFY, WM_COMMAND) that a system control sent to this control's
  // parent, passed back to it.
  virtual LRESULT Notified(UINT message, WPARAM wParam, LPARAM lParam);

  const verbolo::win32::InheritedLook* Look() const { return look_; }
  Peer* ParentPeer() const { return parent_; }

 protected:
  // Takes window as the control's window: it names its peer, and gets the inherited font.
  void Attach(HWND window);
  // Lets go of a window that is not the peer's to destroy (the browser control's own).
  void Detach();
  void SetLook(const verbolo::win32::InheritedLook* look) { look_ = look; }
  // Answers WM_CTLCOLORSTATIC and WM_CTLCOLORBTN of the controls inside: the inherited
  // background, and none of their own.
  LRESULT ControlColor(HDC dc);
  // What every window of the program's own that holds controls answers alike: a new size (not
  // minimised) lays out the controls filling it again, its ground is the inherited background,
  // the system controls inside take that background, and their notifications go back to them.
  // False for any other message, which the caller then handles.
  bool ContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  HWND window_ = nullptr;
  const verbolo::win32::InheritedLook* look_ = nullptr;
  Peer* parent_ = nullptr;
  std::vector<Peer*> children_;
};

namespace verbolo::win32 {
// The peer of the program's control whose window this is, or null.
TControl::Peer* PeerOfWindow(HWND window);
// The window of any control (null for a browser pane that has none yet).
HWND WindowOf(const TControl& control);
}  // namespace verbolo::win32
