#!/usr/bin/env bash
# The Wine prefix that a run of the Windows tests shares: `create <folder>` makes it fresh (the
# fixture's set-up), `end <folder>` waits for its last process and fails when one is left (the
# fixture's clean-up).
set -euo pipefail
action="$1"
export VERBOLO_WINE_DIR="$2"
. "$(dirname "${BASH_SOURCE[0]}")/wine_environment.sh"
# Nothing of the tests' prefix may reach a display.
unset DISPLAY WAYLAND_DISPLAY
case "$action" in
  create) verbolo_create_wine_prefix ;;
  end) verbolo_wait_for_wine_to_end 30 ;;
  *) echo "usage: $0 create|end <folder>" >&2; exit 2 ;;
esac
