// What the mouse does on a skinned title bar, as a system title bar behaves: a button acts when
// the left button is released over it after a press on it, a press elsewhere drags the window,
// a double click restores or maximises (where the window can be), a click on the icon opens the
// window menu at the client area and a double click on it closes the window, and the right
// button on the bar away from the icon and buttons opens the window menu at the pointer.
#pragma once

#include <optional>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/title_bar_layout.h"
#include "platform/common/skin/window_buttons.h"

namespace verbolo::skin {

// The presses a toolkit reports. A double click comes after the press that completes it has
// been reported as a press of its own; GTK reports a third press as a triple click.
enum class TitleBarGesture { LeftPress, LeftDoubleClick, LeftTripleClick, RightPress };

enum class TitleBarAction {
  Nothing,
  PressButton,  // the button takes the press; its command comes when it is released over it
  DragWindow,   // the press drags the window once the pointer moves
  OpenWindowMenuAtClientArea,  // at the client area's top-left corner
  OpenWindowMenuAtPointer,
  Minimize,
  Maximize,
  Restore,
  Close,
};

// What a press on a part of the bar does, for a window that shows these buttons and is, or is
// not, maximised or minimised.
TitleBarAction TitleBarActionFor(TitleBarPart part, TitleBarGesture gesture,
                                 const WindowButtons& buttons, bool maximized_or_minimized);

// The window command an action gives, if it is one.
std::optional<WindowCommand> CommandOf(TitleBarAction action);

// The command a click on a title-bar button gives. Throws std::invalid_argument for a part
// that is no button.
WindowCommand ButtonCommand(TitleBarPart button, bool maximized_or_minimized);

// Which title-bar button is under the pointer (hot) and which took the left button's press,
// from the pointer's moves, presses and releases; each call says whether a button's look
// changed, so the bar is drawn again only then.
class TitleButtonTracker {
 public:
  // A press the bar's action gave to a button (TitleBarAction::PressButton).
  bool Press(TitleBarPart button);
  // The left button released over `under`: the button clicked, if it is the one pressed.
  std::optional<TitleBarPart> Release(TitleBarPart under);
  bool MoveTo(TitleBarPart under);
  bool Leave();

  ButtonState StateOf(TitleBarPart button) const;
  std::optional<TitleBarPart> Hot() const { return hot_; }
  std::optional<TitleBarPart> Pressed() const { return pressed_; }

 private:
  std::optional<TitleBarPart> hot_, pressed_;
};

}  // namespace verbolo::skin
