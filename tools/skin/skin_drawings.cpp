// The table that pairs every skin image with its drawing.
#include "tools/skin/skin_drawings.h"

#include <array>

#include "tools/skin/skin_design.h"

namespace {

using namespace skin_design;

// Ties each image name to the function that draws it and the ground its soft edges blend into. An
// entry with a null function names another image to repeat instead, so a user of the table must
// check for that before calling `draw`. The array size has to grow with the list: too small fails
// to compile, while too large leaves trailing entries with no name and no function.
constexpr std::array<SkinDrawing, 21> kDrawings{{
    {"ButtonImage", DrawButton, kGround, {}},
    {"CheckBoxImage", DrawCheckBox, kGround, {}},
    {"RadioButtonImage", DrawRadioButton, kGround, {}},
    {"TitleBarButtonImage", DrawTitleBarButtons, kTitleBottom, {}},
    {"TitleBarLeftImage", DrawTitleBarLeft, kTitleBottom, {}},
    {"TitleBarClientImage", DrawTitleBarClient, kTitleBottom, {}},
    {"TitleBarRightImage", DrawTitleBarRight, kTitleBottom, {}},
    {"ProgressBarImage", DrawProgressBar, kGround, {}},
    {"TrackBarBarImage", DrawTrackBarBar, kGround, {}},
    {"TrackBarSliderImage", DrawTrackBarSlider, kGround, {}},
    {"TrackBarSliderVImage", DrawTrackBarSliderV, kGround, {}},
    {"ScrollBarButtonImage", DrawScrollBarButtons, kGround, {}},
    {"ScrollBarSliderImage", DrawScrollBarSlider, kGround, {}},
    {"CheckListBoxImage", DrawCheckListBox, kGround, {}},
    {"ScrollButtonImage", DrawScrollButtons, kGround, {}},
    {"TabControlTabImage", DrawTabControlTabs, kGround, {}},
    {"TabControlBarImage", DrawTabControlBar, kGround, {}},
    {"SideChannelHandleImage", DrawSideChannelHandle, kGround, {}},
    {"SideChannelBarImage", DrawSideChannelBar, kGround, {}},
    // A minimized window's title bar is the button strip itself, byte for byte.
    {"TitleBarMinimizedImage", nullptr, kTitleBottom, "TitleBarButtonImage"},
    {"SUISKIN_MENU_CHECKED", DrawMenuChecked, kWhite, {}},
}};

}  // namespace

// The span views a constant with static lifetime, so it stays valid for the whole run.
std::span<const SkinDrawing> SkinDrawings() { return kDrawings; }
