// Which windows get the skin and how each is framed: the engine's own form with its icon and
// minimise and close buttons, standard dialog boxes with a close button only and no icon (their
// close is Cancel), other top-level windows like a form, with a maximise button where they can be
// resized; anything whose Tag is the engine's DisabledTag keeps its ordinary look.
#pragma once

#include <optional>

#include "platform/common/skin/window_buttons.h"

namespace verbolo::skin {

enum class SkinnedKind { Form, Dialog };

struct FrameStyle {
  SkinnedKind kind;
  WindowButtons buttons;
  bool shows_icon;
  friend bool operator==(const FrameStyle&, const FrameStyle&) = default;
};

// What a window is, as far as the skin is concerned.
enum class WindowKind {
  EnginesForm,  // the form the engine belongs to
  OtherForm,    // a form with an engine of its own
  Dialog,       // a standard dialog box or message dialog
  PlainWindow,  // any other ordinary top-level window
  Other,        // menus, tooltips, pop-ups: windows no system frame dresses either
};

// The engine's settings that decide it.
struct SkinSwitches {
  bool active = true;
  bool skin_dialogs = true;
  bool skin_all_forms = true;
  int disabled_tag = 0;
};

// The frame a window gets, or nothing when it keeps its own look.
std::optional<FrameStyle> FrameFor(WindowKind kind, int tag, bool resizable,
                                   const SkinSwitches& switches);

// Whether a control inside a skinned form gets its control skin.
bool SkinsControl(int tag, const SkinSwitches& switches);

}  // namespace verbolo::skin
