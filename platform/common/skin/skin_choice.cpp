/*
 * Turns a window's kind, tag and resizability into a frame style, or nothing, with the active
 * switch and the disabled tag overriding the kind.
 */
#include "platform/common/skin/skin_choice.h"

namespace verbolo::skin {

std::optional<FrameStyle> FrameFor(WindowKind kind, int tag, bool resizable,
                                   const SkinSwitches& switches) {
  if (!switches.active || tag == switches.disabled_tag) return std::nullopt;
  switch (kind) {
    case WindowKind::EnginesForm:
      // Its layout takes away the maximise button; it is still resized from its edges.
      return FrameStyle{
          SkinnedKind::Form, {.minimize = true, .maximize = false, .close = true}, true};
    case WindowKind::Dialog:
      if (!switches.skin_dialogs) return std::nullopt;
      return FrameStyle{
          SkinnedKind::Dialog, {.minimize = false, .maximize = false, .close = true}, false};
    case WindowKind::PlainWindow:
      if (!switches.skin_all_forms) return std::nullopt;
      // The maximise button follows resizable, so a window of fixed size gets only minimise and
      // close beside its icon.
      return FrameStyle{
          SkinnedKind::Form, {.minimize = true, .maximize = resizable, .close = true}, true};
    case WindowKind::OtherForm:  // skinned by its own engine
    case WindowKind::Other:
      break;
  }
  return std::nullopt;
}

// Looks at the tag alone; the active switch plays no part in the answer.
bool SkinsControl(int tag, const SkinSwitches& switches) { return tag != switches.disabled_tag; }

}  // namespace verbolo::skin
