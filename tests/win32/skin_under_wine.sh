#!/usr/bin/env bash
# Runs the skin's Windows test program under Wine: its own Xvfb, a fresh 32-bit Wine prefix made
# without any dialog under a Chinese (code page 936) locale, as the program's users have, and
# everything gone afterwards. VERBOLO_SKIN_DPI, when set, is the system's display resolution
# in the prefix (96 otherwise). Wine's carriage returns are taken off the output. The screenshots
# the tests save (*.bmp) are kept in $VERBOLO_SKIN_SHOTS when that is set. Exits with the test
# program's status.
#   skin_under_wine.sh path/to/skin_tests.exe [GoogleTest options]
set -uo pipefail
tests="$(readlink -f "$1")"
shift
work="$(mktemp -d "${TMPDIR:-/tmp}/verbolo-skin-tests.XXXXXX")"
xvfb_pid=""
cleanup() {
  # Only this run's own processes: the prefix's wineserver and the Xvfb started here.
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The Chinese locale, made here so that the machine needs none installed.
mkdir -p "$work/locale"
if ! localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" >"$work/localedef.log" 2>&1; then
  echo "The zh_CN.UTF-8 locale could not be made:" >&2
  cat "$work/localedef.log" >&2
  exit 1
fi
# Only the programs started from here read it; this shell itself keeps its own locale.
export LOCPATH="$work/locale"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 2>/dev/null

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$(cat "$work/display")"
export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d"
if ! { wineboot -i && wineserver -w; } >"$work/wineboot.log" 2>&1; then
  echo "The Wine prefix could not be made:" >&2
  cat "$work/wineboot.log" >&2
  exit 1
fi

# No window manager runs on this display; told so, Wine waits for none when a window is hidden
# (2 s for each otherwise).
if ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$work/reg.log" 2>&1; then
  echo "Wine's X11 setting could not be made:" >&2
  cat "$work/reg.log" >&2
  exit 1
fi
if [ -n "${VERBOLO_SKIN_DPI:-}" ] &&
  ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$VERBOLO_SKIN_DPI" /f >>"$work/reg.log" 2>&1; then
  echo "The display resolution could not be set:" >&2
  cat "$work/reg.log" >&2
  exit 1
fi
wineserver -w

mkdir -p "$work/run"
cd "$work/run" || exit 1
timeout 240 wine "$tests" "$@" 2>&1 | tr -d '\r'
status=${PIPESTATUS[0]}
[ "$status" -eq 124 ] && echo "The skin tests did not finish within 240 s." >&2
wineserver -w
if [ -n "${VERBOLO_SKIN_SHOTS:-}" ]; then
  mkdir -p "$VERBOLO_SKIN_SHOTS" && cp "$work/run/"*.bmp "$VERBOLO_SKIN_SHOTS/" 2>/dev/null
fi
exit "$status"
