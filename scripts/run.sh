#!/usr/bin/env bash
# Installs what is missing, builds and starts Verbolo. With a display, the program simply
# runs. Without one, it runs on a private virtual display (Xvfb) until its pages have
# loaded, a screenshot is saved, its path printed, and the program is closed again.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VERBOLO_BUILD_DIR:-$top/build}"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
program="$build/verbolo"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

work="$(mktemp -d /tmp/verbolo-run.XXXXXX)"
screenshot="${VERBOLO_SCREENSHOT:-$work/verbolo.png}"
settle="${VERBOLO_SETTLE_SECONDS:-10}"
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill -TERM "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  kill -TERM "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  number="$(head -n1 "$work/display" 2>/dev/null || true)"
  [ -n "$number" ] && break
  sleep 0.1
done
[ -n "$number" ] || { echo "Xvfb did not start (see $work/xvfb.log)" >&2; exit 1; }
export DISPLAY=":$number"

"$program" >"$work/verbolo.log" 2>&1 &
program_pid=$!
caption="Verbolo 3.0.2 Beta 2 20101111.2222"
if ! timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" >/dev/null; then
  echo "Verbolo's window did not appear; its output:" >&2
  cat "$work/verbolo.log" >&2
  exit 1
fi
# The pages load (or show the engine's error page when the sites cannot be reached) meanwhile.
sleep "$settle"
import -window root "$screenshot"
echo "Verbolo ran on the virtual display $DISPLAY; screenshot: $screenshot"
