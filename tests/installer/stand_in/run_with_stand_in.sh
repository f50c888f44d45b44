#!/usr/bin/env bash
# For working on the installer without the Windows build: packs the stand-in program (a test
# fixture, see stand_in_program.c) into an installer with scripts/build-installer.sh and runs
# the installer's Wine test on it, all in build/installer-stand-in/ (below $VERBOLO_BUILD_DIR
# when that is set). The test registered with ctest packs the real verbolo.exe instead.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../../.." && pwd)"
build="${VERBOLO_BUILD_DIR:-$top/build}"
work="$build/installer-stand-in"
version="$(sed -nE 's/^project\(Verbolo VERSION ([0-9][0-9.]*)[ )].*/\1/p' "$top/CMakeLists.txt")"

program="$("$here/build_stand_in.sh" "$work")"
build_installer() {
  VERBOLO_BUILD_DIR="$build" VERBOLO_WINDOWS_EXE="$program" VERBOLO_INSTALLER_DIR="$1" \
    "$top/scripts/build-installer.sh" "${@:2}" | tail -n1
}
setup="$(build_installer "$work")"
standard_user_setup="$(build_installer "$work/standard-user" -DVERBOLO_TEST_STANDARD_USER)"
caption="$(sed -n 's/^static const wchar_t kStandInCaption\[\] = L"\(.*\)";$/\1/p' \
  "$here/stand_in_program.c")"
exec "$here/../installer_wine_test.sh" "$work/wine" "$setup" "$program" \
  "$build/generated/windows/verbolo.ico" "$version" "$caption" "$standard_user_setup"
