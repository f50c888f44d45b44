/*
 * Turns mouse gestures on the title bar into actions and window commands, and tracks the hot and
 * the pressed button. A press on a button gives only PressButton; its command comes from
 * ButtonCommand once TitleButtonTracker::Release has returned that button, so Press has to come
 * before Release.
 */
#include "platform/common/skin/title_bar_input.h"

#include <stdexcept>

namespace verbolo::skin {

TitleBarAction TitleBarActionFor(TitleBarPart part, TitleBarGesture gesture,
                                 const WindowButtons& buttons, bool maximized_or_minimized) {
  if (gesture == TitleBarGesture::RightPress) {
    // The buttons and the icon keep the right button to themselves, as a system bar's do.
    return part == TitleBarPart::Caption ? TitleBarAction::OpenWindowMenuAtPointer
                                         : TitleBarAction::Nothing;
  }
  // Every press of a run of clicks presses a button again: two quick clicks are two clicks.
  if (IsButton(part)) return TitleBarAction::PressButton;
  if (part == TitleBarPart::Icon) {
    switch (gesture) {
      case TitleBarGesture::LeftPress:
        return TitleBarAction::OpenWindowMenuAtClientArea;  // at once, as the system's icon
      case TitleBarGesture::LeftDoubleClick:
        return TitleBarAction::Close;
      default:
        return TitleBarAction::Nothing;
    }
  }
  switch (gesture) {
    case TitleBarGesture::LeftPress:
      return TitleBarAction::DragWindow;
    case TitleBarGesture::LeftDoubleClick:
      // Tested before the maximize button, so a window without that button can still be restored
      // by a double click.
      if (maximized_or_minimized) return TitleBarAction::Restore;
      return buttons.maximize ? TitleBarAction::Maximize : TitleBarAction::Nothing;
    default:
      return TitleBarAction::Nothing;
  }
}

std::optional<WindowCommand> CommandOf(TitleBarAction action) {
  switch (action) {
    case TitleBarAction::Minimize:
      return WindowCommand::Minimize;
    case TitleBarAction::Maximize:
      return WindowCommand::Maximize;
    case TitleBarAction::Restore:
      return WindowCommand::Restore;
    case TitleBarAction::Close:
      return WindowCommand::Close;
    // Pressing a button, dragging and opening the menu are no window commands.
    default:
      return std::nullopt;
  }
}

WindowCommand ButtonCommand(TitleBarPart button, bool maximized_or_minimized) {
  switch (button) {
    case TitleBarPart::MinimizeButton:
      return WindowCommand::Minimize;
    case TitleBarPart::MaximizeButton:
      return MaximizeOrRestore(maximized_or_minimized);
    case TitleBarPart::CloseButton:
      return WindowCommand::Close;
    default:
      throw std::invalid_argument("Only a title-bar button gives a command when clicked");
  }
}

// Makes the button hot as well, so it shows as pressed even if no move was reported first.
bool TitleButtonTracker::Press(TitleBarPart button) {
  const bool changed = pressed_ != button || hot_ != button;
  pressed_ = hot_ = button;
  return changed;
}

std::optional<TitleBarPart> TitleButtonTracker::Release(TitleBarPart under) {
  const std::optional<TitleBarPart> pressed = pressed_;
  // Cleared before the comparison, so a release elsewhere also ends the press. The hot button
  // stays as it was.
  pressed_.reset();
  if (pressed && *pressed == under) return pressed;
  return std::nullopt;
}

// Leaves pressed_ alone, so a pointer that slides off the pressed button and back before the
// release still clicks it.
bool TitleButtonTracker::MoveTo(TitleBarPart under) {
  // Caption and icon both become empty here, so moving between them reports no change.
  const std::optional<TitleBarPart> hot = IsButton(under) ? std::optional(under) : std::nullopt;
  if (hot == hot_) return false;
  hot_ = hot;
  return true;
}

bool TitleButtonTracker::Leave() {
  if (!hot_) return false;
  hot_.reset();
  return true;
}

ButtonState TitleButtonTracker::StateOf(TitleBarPart button) const {
  // An empty optional equals no button, so both flags are false while nothing is hot or pressed.
  return TitleButtonState(hot_ == button, pressed_ == button);
}

}  // namespace verbolo::skin
