/*
 * Keeps one process-wide set of faults, empty until a test installs one; each installation
 * replaces the whole previous set.
 */
#include "platform/browser_control_faults.h"

namespace verbolo {

namespace {
BrowserControlFaults& Faults() {
  static BrowserControlFaults faults;
  return faults;
}
}  // namespace

void InstallBrowserControlFaultsForTesting(BrowserControlFaults faults) {
  Faults() = std::move(faults);
}

const BrowserControlFaults& CurrentBrowserControlFaults() { return Faults(); }

}  // namespace verbolo
