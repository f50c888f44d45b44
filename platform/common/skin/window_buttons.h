// The caption buttons a skinned window shows, and the system's window commands they and the
// window menu give.
#pragma once

namespace verbolo::skin {

struct WindowButtons {
  bool minimize = false;
  bool maximize = false;  // the maximise/restore button
  bool close = true;
  friend bool operator==(const WindowButtons&, const WindowButtons&) = default;
};

enum class WindowCommand { Minimize, Maximize, Restore, Close };

// What the maximise/restore button and menu item give now: a maximised or minimised window is
// restored, any other maximised.
constexpr WindowCommand MaximizeOrRestore(bool maximized_or_minimized) {
  return maximized_or_minimized ? WindowCommand::Restore : WindowCommand::Maximize;
}

}  // namespace verbolo::skin
