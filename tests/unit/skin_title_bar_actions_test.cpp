// What each press on each part of a skinned title bar does, for the main window, a dialog box
// and windows that can be maximised or already are; and how the buttons' hot and pressed looks
// and their clicks follow the pointer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/common/skin/title_bar_input.h"

namespace {

using namespace verbolo::skin;
using enum TitleBarAction;
using enum TitleBarGesture;
using enum TitleBarPart;

// Checks two halves of title-bar input. TitleBarActionFor maps a part, a gesture, the window's
// buttons and its maximised or minimised state to an action, and CommandOf and ButtonCommand turn
// actions and button clicks into window commands; these calls are tested case by case from tables.
// TitleButtonTracker keeps the pointer's part and the held button between calls, so in its tests
// every step builds on those before it and the order of the lines matters.
constexpr WindowButtons kMainWindow{.minimize = true, .maximize = false, .close = true};
constexpr WindowButtons kDialog{.minimize = false, .maximize = false, .close = true};
constexpr WindowButtons kResizableForm{.minimize = true, .maximize = true, .close = true};

// Lets a failed comparison print words instead of an enum's raw value. The tests compare these
// texts and not the actions, so no two actions may share one.
std::string Name(TitleBarAction action) {
  switch (action) {
    case Nothing:
      return "nothing";
    case PressButton:
      return "press the button";
    case DragWindow:
      return "drag";
    case OpenWindowMenuAtClientArea:
      return "menu at the client area";
    case OpenWindowMenuAtPointer:
      return "menu at the pointer";
    case Minimize:
      return "minimize";
    case Maximize:
      return "maximize";
    case Restore:
      return "restore";
    case Close:
      return "close";
  }
  // Reached only by a value outside the enumerators above. Two such values would compare equal.
  return "?";
}

TEST(TitleBarActions, EachPartAndPressOfTheMainWindowsBar) {
  struct Case {
    TitleBarPart part;
    TitleBarGesture gesture;
    TitleBarAction action;
  };
  // MaximizeButton has no rows because kMainWindow lacks that button.
  const Case cases[] = {
      {Caption, LeftPress, DragWindow},
      {Caption, LeftDoubleClick, Nothing},  // no maximise button: the double click does nothing
      {Caption, LeftTripleClick, Nothing},
      {Caption, RightPress, OpenWindowMenuAtPointer},
      {Icon, LeftPress, OpenWindowMenuAtClientArea},
      {Icon, LeftDoubleClick, Close},
      {Icon, LeftTripleClick, Nothing},
      {Icon, RightPress, Nothing},
      {MinimizeButton, LeftPress, PressButton},
      {MinimizeButton, LeftDoubleClick, PressButton},  // two quick clicks are two clicks
      {MinimizeButton, LeftTripleClick, PressButton},
      {MinimizeButton, RightPress, Nothing},
      {CloseButton, LeftPress, PressButton},
      {CloseButton, LeftDoubleClick, PressButton},
      {CloseButton, RightPress, Nothing},
  };
  for (const Case& c : cases) {
    // The trace shows the enumerators' underlying numbers, so read them against the declarations
    // in title_bar_input.h.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.part)) + " / " +
                 std::to_string(static_cast<int>(c.gesture)));
    EXPECT_EQ(Name(TitleBarActionFor(c.part, c.gesture, kMainWindow, false)), Name(c.action));
  }
}

TEST(TitleBarActions, ADoubleClickOnTheBarRestoresOrMaximisesOnlyWhereTheWindowCan) {
  struct Case {
    const char* window;
    WindowButtons buttons;
    // Decides before the buttons do: with it set, the main window's caption gives Restore although
    // maximize is false; with it clear, the same window gives Nothing and only kResizableForm
    // gives Maximize.
    bool maximized_or_minimized;
    TitleBarAction bar, icon;
  };
  const Case cases[] = {
      {"main window", kMainWindow, false, Nothing, Close},
      {"main window, maximised by the system", kMainWindow, true, Restore, Close},
      {"dialog box", kDialog, false, Nothing, Close},
      {"resizable form", kResizableForm, false, Maximize, Close},
      {"resizable form, maximised", kResizableForm, true, Restore, Close},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(
        Name(TitleBarActionFor(Caption, LeftDoubleClick, c.buttons, c.maximized_or_minimized)),
        Name(c.bar));
    EXPECT_EQ(Name(TitleBarActionFor(Icon, LeftDoubleClick, c.buttons, c.maximized_or_minimized)),
              Name(c.icon));
    // The single press is the same whatever the window.
    EXPECT_EQ(Name(TitleBarActionFor(Caption, LeftPress, c.buttons, c.maximized_or_minimized)),
              Name(DragWindow));
  }
}

TEST(TitleBarActions, CommandsOfActionsAndOfButtonClicks) {
  EXPECT_EQ(CommandOf(Minimize), WindowCommand::Minimize);
  EXPECT_EQ(CommandOf(Maximize), WindowCommand::Maximize);
  EXPECT_EQ(CommandOf(Restore), WindowCommand::Restore);
  EXPECT_EQ(CommandOf(Close), WindowCommand::Close);
  // These actions carry no window command, so the result must be empty.
  for (TitleBarAction other :
       {Nothing, PressButton, DragWindow, OpenWindowMenuAtClientArea, OpenWindowMenuAtPointer}) {
    EXPECT_FALSE(CommandOf(other)) << Name(other);
  }
  EXPECT_EQ(ButtonCommand(MinimizeButton, false), WindowCommand::Minimize);
  EXPECT_EQ(ButtonCommand(MaximizeButton, false), WindowCommand::Maximize);
  // The flag says the window is maximised. It turns the maximise button's command into Restore and
  // leaves Close as it is.
  EXPECT_EQ(ButtonCommand(MaximizeButton, true), WindowCommand::Restore);
  EXPECT_EQ(ButtonCommand(CloseButton, true), WindowCommand::Close);
  // The caption and the icon are not buttons, so asking for their click command is a caller's
  // error and throws.
  EXPECT_THROW(ButtonCommand(Caption, false), std::invalid_argument);
  EXPECT_THROW(ButtonCommand(Icon, false), std::invalid_argument);
}

TEST(TitleButtonTracker, AButtonClicksOnlyWhenReleasedOverItAfterAPressOnIt) {
  TitleButtonTracker t;
  EXPECT_TRUE(t.MoveTo(CloseButton));
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Hot);
  EXPECT_EQ(t.StateOf(MinimizeButton), ButtonState::Normal);
  t.Press(CloseButton);
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Pressed);
  // Release takes the part under the pointer and returns the button clicked. It ends the press but
  // keeps the pointer's place, hence Hot and not Normal on the next line.
  EXPECT_EQ(t.Release(CloseButton), CloseButton);
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Hot) << "still under the pointer";

  // Pressed, dragged off, brought back: the press is still the button's.
  t.Press(CloseButton);
  EXPECT_TRUE(t.MoveTo(Caption));
  // The held button is remembered apart from the pointer's place, which is why coming back shows
  // Pressed again without a second Press.
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Normal) << "not pressed while the pointer is off";
  EXPECT_TRUE(t.MoveTo(CloseButton));
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Pressed);
  EXPECT_EQ(t.Release(CloseButton), CloseButton);

  // Released away from the button, or over another one: no click, and the press is over.
  t.Press(CloseButton);
  t.MoveTo(Caption);
  EXPECT_FALSE(t.Release(Caption));
  // The pointer was last on the caption; Press names its part itself and needs no MoveTo first.
  t.Press(CloseButton);
  t.MoveTo(MinimizeButton);
  EXPECT_FALSE(t.Release(MinimizeButton));
  EXPECT_FALSE(t.Pressed());
  EXPECT_FALSE(t.Release(CloseButton)) << "a release without a press clicks nothing";
}

TEST(TitleButtonTracker, TheBarIsDrawnAgainOnlyWhenAButtonsLookChanges) {
  TitleButtonTracker t;
  EXPECT_FALSE(t.MoveTo(Caption));
  EXPECT_FALSE(t.MoveTo(Icon)) << "the icon has no hot look";
  EXPECT_TRUE(t.MoveTo(MinimizeButton));
  EXPECT_FALSE(t.MoveTo(MinimizeButton));
  // Going straight from one button to another changes two looks, one losing Hot and one gaining
  // it, and still reports a single true.
  EXPECT_TRUE(t.MoveTo(CloseButton));
  EXPECT_TRUE(t.Leave());
  EXPECT_EQ(t.StateOf(CloseButton), ButtonState::Normal);
  EXPECT_FALSE(t.Leave());
  // The pointer has left the bar, so this press alone changes the button from Normal. The next one
  // comes with no release between and finds it already pressed.
  EXPECT_TRUE(t.Press(CloseButton));
  EXPECT_FALSE(t.Press(CloseButton)) << "the press of a double click changes nothing";
}

}  // namespace
