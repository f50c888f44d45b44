// Which windows get the skin and with which frame, under the engine's switches and its
// DisabledTag.
#include "platform/common/skin/skin_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/main_window/form1_skin_settings.h"

namespace {

using namespace verbolo::skin;

// As the main window's layout sets its engine up.
const SkinSwitches kLayout{.active = verbolo::kSuiSkinEngine1Settings.Active,
                           .skin_dialogs = verbolo::kSuiSkinEngine1Settings.SkinDialogs,
                           .skin_all_forms = verbolo::kSuiSkinEngine1Settings.SkinAllForms,
                           .disabled_tag = verbolo::kSuiSkinEngine1Settings.DisabledTag};

// Expected for the engine's own form and also for a plain window that can't be resized. The last
// flag is the icon, which Describe prints as " icon".
const FrameStyle kFormFrame{
    SkinnedKind::Form, {.minimize = true, .maximize = false, .close = true}, true};
// Expected for a dialog whether or not it is resizable, so resizing alone must not bring back a
// maximise button here.
const FrameStyle kDialogFrame{
    SkinnedKind::Dialog, {.minimize = false, .maximize = false, .close = true}, false};

// Puts a frame into words so that one string comparison covers kind, buttons and icon, and a
// failure reads plainly. kFormFrame gives "form min close icon", kDialogFrame gives "dialog
// close", and no frame gives "own look".
std::string Describe(const std::optional<FrameStyle>& style) {
  if (!style) return "own look";
  return std::string(style->kind == SkinnedKind::Dialog ? "dialog" : "form") +
         (style->buttons.minimize ? " min" : "") + (style->buttons.maximize ? " max" : "") +
         (style->buttons.close ? " close" : "") + (style->shows_icon ? " icon" : "");
}

// The tag passed is 0 throughout, so these rows hold only while the layout's DisabledTag is some
// other number.
TEST(SkinChoice, EachKindOfWindowUnderTheMainWindowsSettings) {
  struct Case {
    WindowKind kind;
    bool resizable;
    std::optional<FrameStyle> frame;
  };
  const Case cases[] = {
      // The main window is resizable, yet shows no maximise button.
      {WindowKind::EnginesForm, true, kFormFrame},
      {WindowKind::Dialog, true, kDialogFrame},
      {WindowKind::Dialog, false, kDialogFrame},
      {WindowKind::PlainWindow, true,
       FrameStyle{SkinnedKind::Form, {.minimize = true, .maximize = true, .close = true}, true}},
      {WindowKind::PlainWindow, false, kFormFrame},
      {WindowKind::OtherForm, true, std::nullopt},  // its own engine skins it
      {WindowKind::Other, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.resizable ? " resizable" : ""));
    EXPECT_EQ(Describe(FrameFor(c.kind, 0, c.resizable, kLayout)), Describe(c.frame));
  }
}

TEST(SkinChoice, SwitchesAndTheDisabledTagLeaveWindowsAndControlsAlone) {
  const int disabled = kLayout.disabled_tag;
  for (WindowKind kind : {WindowKind::EnginesForm, WindowKind::Dialog, WindowKind::PlainWindow}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The tag one below must still be skinned: the match is on the exact value, not on tags up to
    // it.
    EXPECT_TRUE(FrameFor(kind, disabled - 1, true, kLayout));
    EXPECT_FALSE(FrameFor(kind, disabled, true, kLayout)) << "the disabled tag";
    // A fresh copy for each kind, so that only the switch under test differs from the layout.
    SkinSwitches off = kLayout;
    off.active = false;
    EXPECT_FALSE(FrameFor(kind, 0, true, off)) << "the engine switched off";
  }
  // Each switch is turned off alone, and another kind of window is checked beside it, to show that
  // the switch reaches no further than its own kind.
  SkinSwitches no_dialogs = kLayout;
  no_dialogs.skin_dialogs = false;
  EXPECT_FALSE(FrameFor(WindowKind::Dialog, 0, true, no_dialogs));
  EXPECT_TRUE(FrameFor(WindowKind::PlainWindow, 0, true, no_dialogs));
  SkinSwitches no_forms = kLayout;
  no_forms.skin_all_forms = false;
  EXPECT_FALSE(FrameFor(WindowKind::PlainWindow, 0, true, no_forms));
  EXPECT_TRUE(FrameFor(WindowKind::Dialog, 0, true, no_forms));
  EXPECT_TRUE(FrameFor(WindowKind::EnginesForm, 0, true, no_forms)) << "its own form regardless";

  // Controls obey the same tag as windows but are decided by a separate function.
  EXPECT_TRUE(SkinsControl(0, kLayout));
  EXPECT_FALSE(SkinsControl(disabled, kLayout));
}

}  // namespace
