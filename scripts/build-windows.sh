#!/usr/bin/env bash
# Installs what is missing, then cross-compiles the Windows program and its tests into
# build-windows/ (or $VERBOLO_WINDOWS_BUILD_DIR): build-windows/verbolo.exe, a 32-bit Windows
# program that needs no DLL beside it. The generators of its icon, resource script and skin run
# on this machine, from the Linux build in build/ (or $VERBOLO_BUILD_DIR), which is configured
# first if it is not yet; only the generators are built there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
host_build="${VERBOLO_BUILD_DIR:-$top/build}"
windows_build="${VERBOLO_WINDOWS_BUILD_DIR:-$top/build-windows}"
"$top/scripts/setup.sh"
if [ ! -f "$host_build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake -S "$top" -B "$windows_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows/i686-w64-mingw32.toolchain.cmake" \
  -DVERBOLO_HOST_BUILD_DIR="$host_build" >/dev/null
cmake --build "$windows_build" -j "$(nproc)"
