#!/usr/bin/env bash
# Builds the installer test's stand-in program (a test fixture, see stand_in_program.c) with
# mingw-w64 into <folder>/verbolo.exe and prints that path: for trying the installer before the
# Windows build makes the real verbolo.exe. Usage: build_stand_in.sh <folder>
set -euo pipefail
out="${1:?usage: build_stand_in.sh <folder>}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
i686-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -municode -mwindows -static \
  -o "$out/verbolo.exe" "$here/stand_in_program.c"
echo "$out/verbolo.exe"
