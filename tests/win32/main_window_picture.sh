#!/usr/bin/env bash
# Compares the main windows of verbolo.exe and of the Linux program on the about page: the
# Windows side (main_window_shot.exe) runs under Wine on a display and in a fresh prefix of its
# own (run_on_display.sh) and writes its window's picture; the Linux side
# (main_window_picture_test, from the host build) starts the Linux program on its own display
# and compares. Usage: main_window_picture.sh <folder> <main_window_shot.exe>
# <main_window_picture_test>. The pictures stay in <folder>; exit code 0 when they agree.
set -uo pipefail
folder="$1"
shot="$2"
compare="$3"
rm -rf "$folder/pictures"
mkdir -p "$folder/pictures"
windows_picture="$folder/pictures/windows.bmp"
"$(dirname "${BASH_SOURCE[0]}")/run_on_display.sh" "$folder/wine" "$shot" "$windows_picture" || {
  echo "The Windows program's window could not be pictured" >&2
  exit 1
}
VERBOLO_WINDOWS_PICTURE="$windows_picture" VERBOLO_PICTURE_FOLDER="$folder/pictures" "$compare"
