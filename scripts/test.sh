#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests (no display), in-process
# window tests and end-to-end tests of the built program (each on its own Xvfb); then builds the
# Windows program and runs its tests under Wine (the common layer's unit tests, and end-to-end
# tests of verbolo.exe, each on its own Xvfb and Wine prefix). Arguments go to both ctest runs
# (for example -L unit). Set VERBOLO_SKIP_WINDOWS=1 to test the Linux program alone.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VERBOLO_BUILD_DIR:-$top/build}"
windows_build="${VERBOLO_WINDOWS_BUILD_DIR:-$top/build-windows}"
jobs="${VERBOLO_TEST_JOBS:-4}"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
status=0
(cd "$build" && ctest --output-on-failure --timeout 900 -j "$jobs" "$@") || status=1
if [ "${VERBOLO_SKIP_WINDOWS:-0}" != 1 ]; then
  "$top/scripts/build-windows.sh"
  (cd "$windows_build" && ctest --output-on-failure --timeout 900 -j "$jobs" "$@") || status=1
fi
exit "$status"
