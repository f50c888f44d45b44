// The skin on a tab control (SysTabControl32): the ground in the form colour, every tab drawn
// from TabControlTabImage (the first cell for the page in front, the second for the others)
// stretched across the tab with its 6-pixel ends kept and its caption centred,
// TabControlBarImage stretched 7 pixels deep along the page area's edge next to the tabs, and
// the page area framed by a 1-pixel line of the control-border colour. The control paints it
// all at once from a memory bitmap; the scroll arrows of a row too wide keep the system's look.
// The control's display area (TCM_ADJUSTRECT) is the one the skin leaves inside its frame, so
// pages placed there fit it.
#pragma once

#include <windows.h>

#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

// Throws std::runtime_error for a window that is no tab control or cannot be subclassed.
void SkinTabControl(HWND tab_control, const SkinLook& look);
// Gives the control the system's look back (its tabs their height from before the skin).
void UnskinTabControl(HWND tab_control);
bool HasSkinnedTabs(HWND tab_control);

// Where the skin draws the frame around the page area and the bar, in the control's client
// coordinates (device pixels).
struct TabControlGeometry {
  RECT page_frame;  // the 1-pixel line's outer edge
  RECT bar;
  RECT page;        // inside the frame: what TCM_ADJUSTRECT gives
};
TabControlGeometry TabControlLayout(HWND tab_control, const SkinLook& look);

}  // namespace verbolo::win32::skin
