#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests (no display), in-process
# window tests and end-to-end tests of the built program (each on its own Xvfb).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VERBOLO_BUILD_DIR:-$top/build}"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure --timeout 900 -j "${VERBOLO_TEST_JOBS:-4}" "$@"
