#!/usr/bin/env bash
# The cross-compiling emulator of the Windows tests: runs a Windows program in the run's Wine
# prefix (made by wine_prefix.sh) without a display, and exits with its exit code. Wine's
# console output ends its lines in CR LF; the CRs go, so that whatever reads a test runner's
# summary reads plain lines.
set -uo pipefail
export VERBOLO_WINE_DIR="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/wine_environment.sh"
unset DISPLAY WAYLAND_DISPLAY
wine "$@" 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
