// The settings the main window's layout gives its skin engine suiSkinEngine1.
#pragma once

#include "platform/skin_engine_settings.h"

namespace verbolo {

inline constexpr SkinEngineSettings kSuiSkinEngine1Settings{
    .Active = true,
    .SkinFile = "tools/skin/skin_design.h",
    .ResSysMenuMin = "Mi&nimize",
    .ResSysMenuMax = "Ma&ximize/Restore",
    .ResSysMenuClose = "&Close",
    .DisabledTag = 9999,
    .DrawScrollBar = true,
    .BuiltIn = true,
    .SkinDialogs = true,
    .SkinAllForms = true,
};

}  // namespace verbolo
