// The skin engine's settings as a form's layout gives them, in their order, and the engine's
// version.
#pragma once

#include <string_view>

namespace verbolo {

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

inline constexpr std::string_view kSkinEngineVersion = "3.4";

}  // namespace verbolo
