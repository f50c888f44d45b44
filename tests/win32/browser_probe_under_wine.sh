#!/usr/bin/env bash
# Runs the browser host probe under Wine: its own Xvfb, a fresh 32-bit Wine prefix made
# without any dialog, and everything gone afterwards. Wine's carriage returns are taken off
# the probe's output. Exits with the probe's status.
#   browser_probe_under_wine.sh path/to/browser_host_probe.exe [GoogleTest options]
# The Windows build registers it as the ctest test browser_host_wine_test (label wine). By hand,
# from the repository's top, with GoogleTest built by the same compiler (posix threads) as
# libgtest.a in $GTEST:
#   i686-w64-mingw32-g++-posix -std=c++20 -static -I. -I/usr/src/googletest/googletest/include \
#     platform/win32/browser/*.cpp platform/common/exceptions.cpp platform/common/error_text.cpp \
#     tests/win32/browser_*.cpp "$GTEST/libgtest.a" -lole32 -loleaut32 -luuid -luser32 \
#     -ladvapi32 -lws2_32 -o browser_host_probe.exe
set -uo pipefail
probe="$(readlink -f "$1")"
shift
work="$(mktemp -d "${TMPDIR:-/tmp}/verbolo-browser-probe.XXXXXX")"
xvfb_pid=""
cleanup() {
  # Only this run's own processes: the prefix's wineserver and the Xvfb started here.
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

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
export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d;winemenubuilder.exe=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The probe sets its own proxy; a proxy from the caller's environment would take precedence.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY

if ! { wineboot -i && wineserver -w; } >"$work/wineboot.log" 2>&1; then
  echo "The Wine prefix could not be made:" >&2
  cat "$work/wineboot.log" >&2
  exit 1
fi

timeout 240 wine "$probe" "$@" 2>&1 | tr -d '\r'
status=${PIPESTATUS[0]}
[ "$status" -eq 124 ] && echo "The probe did not finish within 240 s." >&2
wineserver -w
exit "$status"
