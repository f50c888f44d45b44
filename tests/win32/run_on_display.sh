#!/usr/bin/env bash
# Runs a Windows test program under Wine on a virtual display of its own (Xvfb), in a fresh
# Wine prefix in <folder> made under that display and the tests' Chinese locale, and exits
# with its exit code; it fails too when a Wine process is still there 30 s after the program
# has ended. Usage: run_on_display.sh <folder> <program> [arguments...]
# VERBOLO_WINE_PIXELS_PER_INCH, when set, is the system's display resolution in the prefix.
# VERBOLO_WINE_UNMANAGED=1 tells Wine that no window manager runs on the display, so that it
# waits for none when a window is hidden or destroyed (2 s each otherwise).
# A proxy from the caller's environment is not passed on: tests that need one set their own.
set -uo pipefail
export VERBOLO_WINE_DIR="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/wine_environment.sh"
unset WAYLAND_DISPLAY
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY

mkdir -p "$VERBOLO_WINE_DIR"
display_file="$(mktemp)"
exec 3<>"$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$display_file.log" 2>&1 &
xvfb=$!
cleanup() {
  kill -TERM "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -f "$display_file" "$display_file.log"
}
trap cleanup EXIT
number=""
for _ in $(seq 100); do
  number="$(head -n1 "$display_file" 2>/dev/null)"
  [ -n "$number" ] && break
  sleep 0.1
done
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$display_file.log" >&2
  exit 1
fi
export DISPLAY=":$number"

verbolo_create_wine_prefix >"$VERBOLO_WINE_DIR.create.log" 2>&1 || {
  echo "The Wine prefix could not be made:" >&2
  cat "$VERBOLO_WINE_DIR.create.log" >&2
  exit 1
}
if [ -n "${VERBOLO_WINE_PIXELS_PER_INCH:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$VERBOLO_WINE_PIXELS_PER_INCH" /f >/dev/null 2>&1
  wineserver -w
fi
if [ "${VERBOLO_WINE_UNMANAGED:-0}" = 1 ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi
wine "$@" 2>&1 | tr -d '\r'
status="${PIPESTATUS[0]}"
# The prefix's server ends after its last process; the program must not leave one behind.
verbolo_wait_for_wine_to_end 30 || status=1
exit "$status"
