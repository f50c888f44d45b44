// The skin on controls inside a skinned window: push buttons drawn from ButtonImage (normal,
// hot, pressed, the cell stretched with its corners kept, magenta see-through onto the form
// colour) and group boxes framed by a line of the control-border colour whose top runs through
// the middle of the caption, set 8 pixels in, on the form colour. Each is drawn whole into a
// memory bitmap first, so nothing flickers. The look must outlive the controls.
#pragma once

#include <windows.h>

#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

// Makes a push button (BS_PUSHBUTTON or BS_DEFPUSHBUTTON) owner-drawn from the skin; its parent
// is subclassed to draw it. Throws std::runtime_error for a control that is no push button.
void SkinPushButton(HWND button, const SkinLook& look);
// Skins every push button among a window's children.
void SkinPushButtonsOf(HWND parent, const SkinLook& look);
// Gives every skinned push button among a window's children the system's look back.
void UnskinPushButtonsOf(HWND parent);
bool HasSkinnedPushButton(HWND button);

// Paints a group box (BS_GROUPBOX) from the skin. Throws std::runtime_error for another control.
void SkinGroupBox(HWND group_box, const SkinLook& look);
// Gives the group box the system's look back.
void UnskinGroupBox(HWND group_box);
bool HasSkinnedGroupBox(HWND group_box);

// Where a group box's frame and caption go in its client area, in device pixels.
struct GroupBoxGeometry {
  RECT frame;    // the 1-pixel line's outer edge
  RECT caption;  // the caption's text, on the form colour
};
GroupBoxGeometry GroupBoxLayout(HWND group_box, const SkinLook& look);

}  // namespace verbolo::win32::skin
