// The skin's window menu, which stands in for a skinned window's system menu: minimise,
// maximise/restore, a separator and close, with the captions the engine is given ("&" marks the
// next letter as the item's access key), each item enabled only when the window shows the
// matching title-bar button, and the command each gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/skin/title_bar_layout.h"
#include "platform/common/skin/window_buttons.h"

namespace verbolo::skin {

struct WindowMenuCaptions {
  std::string minimize, maximize, close;
};

enum class WindowMenuItem { Minimize, MaximizeOrRestore, Separator, Close };

struct WindowMenuEntry {
  WindowMenuItem item;
  std::string caption;  // as given, "&" and all; empty for the separator
  bool enabled;
};

// The menu's entries in order, enabled as the window's buttons say.
std::vector<WindowMenuEntry> WindowMenuEntries(const WindowMenuCaptions& captions,
                                               const WindowButtons& shown);

// The command an item gives. Throws std::invalid_argument for the separator.
WindowCommand CommandOf(WindowMenuItem item, bool maximized_or_minimized);

// The caption as words, without its access-key mark: "Mi&nimize" becomes "Minimize" ("&&"
// stands for "&").
std::string PlainCaption(std::string_view caption);
// The letter a caption marks as its access key (the first one marked), as written.
std::optional<char> AccessKey(std::string_view caption);

// The name a title-bar button goes by (for assistive technologies): the plain caption of the
// menu item that gives its command.
std::string ButtonName(TitleBarPart button, const WindowMenuCaptions& captions);

}  // namespace verbolo::skin
