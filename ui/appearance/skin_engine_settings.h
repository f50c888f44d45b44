// The skin engine's settings as the main window's layout gives them, in their order.
#pragma once

#include <string_view>

struct SkinEngineSettings {
  bool Active;
  std::string_view SkinFile;  // names the skin's source file; never read at run time
  std::string_view ResSysMenuMin, ResSysMenuMax, ResSysMenuClose;
  int DisabledTag;
  bool DrawScrollBar;
  bool BuiltIn;
  bool SkinDialogs;
  bool SkinAllForms;
};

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

inline constexpr std::string_view kSkinEngineVersion = "3.4";
