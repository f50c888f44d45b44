/*
 * Builds the window menu as data and turns a chosen item into a window command. The same captions
 * serve twice: the menu entries keep their "&" marks, while ButtonName strips them through
 * PlainCaption. PlainCaption and AccessKey read "&&" by the same rule and must stay in step.
 */
#include "platform/common/skin/window_menu.h"

#include <stdexcept>

namespace verbolo::skin {

std::vector<WindowMenuEntry> WindowMenuEntries(const WindowMenuCaptions& captions,
                                               const WindowButtons& shown) {
  // An item without its button is disabled but stays in the list, so positions do not shift. The
  // maximise caption is the same whether the item will maximise or restore.
  return {
      {WindowMenuItem::Minimize, captions.minimize, shown.minimize},
      {WindowMenuItem::MaximizeOrRestore, captions.maximize, shown.maximize},
      {WindowMenuItem::Separator, "", false},
      {WindowMenuItem::Close, captions.close, shown.close},
  };
}

WindowCommand CommandOf(WindowMenuItem item, bool maximized_or_minimized) {
  switch (item) {
    case WindowMenuItem::Minimize:
      return WindowCommand::Minimize;
    case WindowMenuItem::MaximizeOrRestore:
      return MaximizeOrRestore(maximized_or_minimized);
    case WindowMenuItem::Close:
      return WindowCommand::Close;
    case WindowMenuItem::Separator:
      break;
  }
  // Reached through the separator's break; a value outside the enumeration would end here too.
  throw std::invalid_argument("The window menu's separator gives no command");
}

std::string PlainCaption(std::string_view caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Consumes both characters of the pair, so "A&&B" gives "A&B". A single "&" is dropped, even
    // at the end of the text.
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      plain += '&';
      ++i;
    } else if (caption[i] != '&') {
      plain += caption[i];
    }
  }
  return plain;
}

std::optional<char> AccessKey(std::string_view caption) {
  // Stopping one short keeps the look-ahead in bounds, so a final "&" marks nothing.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;  // "&&" is a plain "&"
  }
  return std::nullopt;
}

std::string ButtonName(TitleBarPart button, const WindowMenuCaptions& captions) {
  switch (button) {
    case TitleBarPart::MinimizeButton:
      return PlainCaption(captions.minimize);
    case TitleBarPart::MaximizeButton:
      return PlainCaption(captions.maximize);
    case TitleBarPart::CloseButton:
      return PlainCaption(captions.close);
    default:
      throw std::invalid_argument("Only a title-bar button is named after a menu item");
  }
}

}  // namespace verbolo::skin
