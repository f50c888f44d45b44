#!/usr/bin/env bash
# Installs what is missing and builds Verbolo's Windows installer, verbolo-<version>-setup.exe,
# with NSIS (installer/verbolo.nsi) into build-windows/ (or $VERBOLO_INSTALLER_DIR; by default
# $VERBOLO_WINDOWS_BUILD_DIR when that is set). Prints the installer's path on its last line.
#
# The program it packs: $VERBOLO_WINDOWS_EXE when set (a verbolo.exe built already, such as the
# Windows build's own, which its tests pass here); otherwise scripts/build-windows.sh builds it
# into the Windows build folder first.
#
# The version is the one in CMakeLists.txt (project(Verbolo VERSION ...)), handed to makensis;
# the icon is the one the Linux build in build/ (or $VERBOLO_BUILD_DIR) draws for the Windows
# program (generated/windows/verbolo.ico, target verbolo_icon), and the publisher that build's
# product domain (VERBOLO_PRODUCT_DOMAIN), as the program's own version record names it.
#
# Arguments go to makensis after the script's own definitions (the installer's test builds a
# variant with -DVERBOLO_TEST_STANDARD_USER, see installer/verbolo.nsi).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
host_build="${VERBOLO_BUILD_DIR:-$top/build}"
windows_build="${VERBOLO_WINDOWS_BUILD_DIR:-$top/build-windows}"
out="${VERBOLO_INSTALLER_DIR:-$windows_build}"

fail() {
  echo "build-installer.sh: $*" >&2
  exit 1
}

"$top/scripts/setup.sh"

if [ -n "${VERBOLO_WINDOWS_EXE:-}" ]; then
  program="$VERBOLO_WINDOWS_EXE"
else
  "$top/scripts/build-windows.sh"
  program="$windows_build/verbolo.exe"
fi
[ -f "$program" ] || fail "the Windows program $program does not exist"

version="$(sed -nE 's/^project\(Verbolo VERSION ([0-9][0-9.]*)[ )].*/\1/p' "$top/CMakeLists.txt" |
  head -n1)"
[ -n "$version" ] || fail "cannot read the version from project(Verbolo VERSION ...) in CMakeLists.txt"
# The version record holds four numbers: 3.0.2 is 3.0.2.0.
IFS=. read -r -a numbers <<<"$version"
[ "${#numbers[@]}" -le 4 ] || fail "the version $version has more than four numbers"
while [ "${#numbers[@]}" -lt 4 ]; do numbers+=(0); done
version_record="$(IFS=.; echo "${numbers[*]}")"

if [ ! -f "$host_build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host_build" --target verbolo_icon >/dev/null
icon="$host_build/generated/windows/verbolo.ico"
[ -f "$icon" ] || fail "the build in $host_build did not draw $icon"
domain="$(sed -n 's/^VERBOLO_PRODUCT_DOMAIN:[A-Z]*=//p' "$host_build/CMakeCache.txt")"
[ -n "$domain" ] || fail "$host_build/CMakeCache.txt names no VERBOLO_PRODUCT_DOMAIN"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
setup="$out/verbolo-$version-setup.exe"
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -WX \
  "-DVERBOLO_VERSION=$version" \
  "-DVERBOLO_VERSION_RECORD=$version_record" \
  "-DVERBOLO_PROGRAM=$(realpath "$program")" \
  "-DVERBOLO_ICON=$icon" \
  "-DVERBOLO_PRODUCT_DOMAIN=$domain" \
  "-DVERBOLO_OUTFILE=$setup" \
  "$@" "$top/installer/verbolo.nsi"
[ -f "$setup" ] || fail "makensis did not write $setup"
echo "$setup"
