// The skin's window menu as the main window's layout sets it up: its items in order with their
// captions and access keys, which of them a window enables, the command each gives, and the
// names the title-bar buttons take from it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/skin/window_menu.h"
#include "ui/main_window/form1_skin_settings.h"

namespace {

using namespace verbolo::skin;

// Checks how the window menu is derived from three captions and a window's buttons.
// WindowMenuEntries builds the items, CommandOf gives an item's command, AccessKey and
// PlainCaption split a caption into its marked letter and its visible text, and ButtonName reuses
// those captions for the title bar. The tests share only these constant captions, so they can run
// in any order.
const WindowMenuCaptions kCaptions{std::string(verbolo::kSuiSkinEngine1Settings.ResSysMenuMin),
                                   std::string(verbolo::kSuiSkinEngine1Settings.ResSysMenuMax),
                                   std::string(verbolo::kSuiSkinEngine1Settings.ResSysMenuClose)};

TEST(WindowMenu, FourItemsInOrderEnabledAsTheWindowsButtons) {
  struct Case {
    const char* window;
    WindowButtons buttons;
    // Expected enabled flags of entries 0, 1 and 3. Entry 2 is the separator, of which only the
    // kind is checked.
    bool minimize, maximize, close;
  };
  const Case cases[] = {
      {"main window", {.minimize = true, .maximize = false, .close = true}, true, false, true},
      {"dialog box", {.minimize = false, .maximize = false, .close = true}, false, false, true},
      {"resizable form", {.minimize = true, .maximize = true, .close = true}, true, true, true},
      {"no buttons", {.minimize = false, .maximize = false, .close = false}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const std::vector<WindowMenuEntry> entries = WindowMenuEntries(kCaptions, c.buttons);
    // Fatal on a mismatch, because the lines below index entries 0 to 3.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].item, WindowMenuItem::Minimize);
    EXPECT_EQ(entries[0].caption, "Mi&nimize");
    EXPECT_EQ(entries[0].enabled, c.minimize);
    EXPECT_EQ(entries[1].item, WindowMenuItem::MaximizeOrRestore);
    EXPECT_EQ(entries[1].caption, "Ma&ximize/Restore");
    EXPECT_EQ(entries[1].enabled, c.maximize) << "greyed where there is no maximise button";
    EXPECT_EQ(entries[2].item, WindowMenuItem::Separator);
    EXPECT_EQ(entries[3].item, WindowMenuItem::Close);
    EXPECT_EQ(entries[3].caption, "&Close");
    EXPECT_EQ(entries[3].enabled, c.close);
  }
}

TEST(WindowMenu, EachItemGivesItsCommandAndMaximiseRestoresAMaximisedWindow) {
  EXPECT_EQ(CommandOf(WindowMenuItem::Minimize, false), WindowCommand::Minimize);
  EXPECT_EQ(CommandOf(WindowMenuItem::MaximizeOrRestore, false), WindowCommand::Maximize);
  EXPECT_EQ(CommandOf(WindowMenuItem::MaximizeOrRestore, true), WindowCommand::Restore);
  EXPECT_EQ(CommandOf(WindowMenuItem::Close, true), WindowCommand::Close);
  // A separator cannot be chosen, so asking for its command throws instead of returning an empty
  // result.
  EXPECT_THROW(CommandOf(WindowMenuItem::Separator, false), std::invalid_argument);
}

TEST(WindowMenu, AccessKeysAndPlainCaptions) {
  struct Case {
    const char* caption;
    const char* plain;
    char key;  // 0: none
  };
  // Marks are read from left to right: in "&&&x" the first two give a plain "&" and the third
  // marks x. A lone "&" at the end is dropped and marks nothing. The key keeps the caption's
  // letter case, so "&Close" gives 'C'.
  const Case cases[] = {
      {"Mi&nimize", "Minimize", 'n'},
      {"Ma&ximize/Restore", "Maximize/Restore", 'x'},
      {"&Close", "Close", 'C'},
      {"Save && &quit", "Save & quit", 'q'},  // "&&" is a plain "&", not a mark
      {"A&&B", "A&B", 0},
      {"&&&x", "&x", 'x'},
      {"Trailing&", "Trailing", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(PlainCaption(c.caption), c.plain);
    const auto key = AccessKey(c.caption);
    if (c.key == 0) {
      // The message is evaluated only when the expectation fails, which is when key holds a value,
      // so *key does not read an empty result.
      EXPECT_FALSE(key) << "marks " << *key;
    } else {
      EXPECT_EQ(key, c.key);
    }
  }
}

TEST(WindowMenu, TitleBarButtonsAreNamedAfterTheirItems) {
  EXPECT_EQ(ButtonName(TitleBarPart::MinimizeButton, kCaptions), "Minimize");
  // ButtonName takes no window state, so the name covers both uses of the button, maximised or
  // not.
  EXPECT_EQ(ButtonName(TitleBarPart::MaximizeButton, kCaptions), "Maximize/Restore");
  EXPECT_EQ(ButtonName(TitleBarPart::CloseButton, kCaptions), "Close");
  EXPECT_THROW(ButtonName(TitleBarPart::Icon, kCaptions), std::invalid_argument);
}

}  // namespace
