// A seam for tests: makes a pane's browser control fail in the ways a real engine cannot be
// made to fail on demand (set-up, the control's interface, a navigation request, giving the
// pane its window). The shipped program never installs one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/exceptions.h"

namespace verbolo {

struct NavigateFailure {
  HRESULT code;
  std::string description;  // what the control reports about the failure; may be empty
};

enum class WindowFailure { ActivationFails, NoWindow };

struct BrowserControlFaults {
  // A failing result code makes the set-up of the named pane fail.
  std::function<std::optional<HRESULT>(std::string_view pane)> set_up;
  // True: the control of the named pane does not offer its browser interface.
  std::function<bool(std::string_view pane)> lacks_interface;
  std::function<std::optional<NavigateFailure>(std::string_view pane, std::string_view url)>
      navigate;
  std::function<std::optional<WindowFailure>(std::string_view pane)> window;
};

// Installs faults for every pane until cleared with an empty BrowserControlFaults{}.
void InstallBrowserControlFaultsForTesting(BrowserControlFaults faults);

const BrowserControlFaults& CurrentBrowserControlFaults();

}  // namespace verbolo
