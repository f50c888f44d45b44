#!/usr/bin/env bash
# Verbolo's Windows installer under Wine, as a user meets it, in a fresh 32-bit Wine prefix in a
# Simplified Chinese locale, on a virtual display of its own. Three rounds, each ending with
# nothing of Verbolo left:
#  1. for this user, silently (/S, no switch: the default): the files, the Start-menu shortcut
#     and the Apps & features entry under HKCU are there; the program starts from the shortcut
#     and shows its window, and writes its browser-emulation value; while it runs, the
#     uninstaller and a new install refuse and change nothing; it closes on Alt+F4; the
#     entry's QuietUninstallString removes everything.
#  2. for everyone, silently (/S /AllUsers /Language=1033): the same in Program Files, the
#     common Start menu and HKLM, with nothing under HKCU but the program's own value.
#  3. through the wizard's pages in Chinese, with the Enter key: the language dialog, the
#     welcome, install-mode and folder pages, and the finish page, whose "Run Verbolo" starts it.
#  4. (with <standard-user setup.exe>) for everyone into a folder of one's choice, as a user
#     without administrator rights does it: the installer and then the uninstaller start
#     themselves again elevated, wait for that run and end with its outcome.
# "Nothing left" compares every file of the prefix's drive C: and every registry key and value
# name with those before the install, after a restart (the uninstaller's copy of itself in the
# temp folder goes then, as on Windows).
#
# Usage: installer_wine_test.sh <folder> <setup.exe> <program.exe> <icon.ico> <version> <caption>
#                                [<standard-user setup.exe>]
#   <folder>       made afresh for the prefix, the locale and a home of the test's own; the
#                  prefix is removed when the test passes
#   <program.exe>  the verbolo.exe the setup program packs, compared with the installed one
#   <icon.ico>     the icon the setup program and the uninstaller must carry
#   <version>      the version they and the Apps & features entry must name
#   <caption>      the caption of the program's main window, exactly
#   <standard-user setup.exe>  the same installer built with -DVERBOLO_TEST_STANDARD_USER, in
#                  which the account reads as a standard user's (Wine's is an administrator's)
# With VERBOLO_INSTALLER_SCREENSHOTS=<folder>, the third round saves a picture of each page there.
set -euo pipefail
if [ $# -ne 6 ] && [ $# -ne 7 ]; then
  echo "usage: $0 <folder> <setup.exe> <program.exe> <icon.ico> <version> <caption>" \
    "[<standard-user setup.exe>]" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(realpath -m "$1")"
setup="$(realpath "$2")"
program="$(realpath "$3")"
icon="$(realpath "$4")"
version="$5"
caption="$6"
standard_user_setup="${7:+$(realpath "$7")}"

started=$SECONDS
step() { printf '[%3d s] %s\n' "$((SECONDS - started))" "$*"; }
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$work/failure.png" 2>/dev/null && echo "the screen: $work/failure.png" >&2
  fi
  exit 1
}

rm -rf "$work"
mkdir -p "$work/home"
# Nothing reaches the home of whoever runs the test: Wine links the profile's Desktop and
# Documents folders into $HOME.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all
# Without .NET's installer, and without winemenubuilder, which would copy every Start-menu
# shortcut into the Linux desktop's menus.
export WINEDLLOVERRIDES="mscoree=d;winemenubuilder.exe=d"
# ANSI code page 936, as the program's users have it; the installer's pages follow it.
export LOCPATH="$work/locale" LANG=zh_CN.UTF-8
unset LC_ALL LANGUAGE WAYLAND_DISPLAY

xvfb=""
cleanup() {
  status=$?
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  if [ -n "$xvfb" ]; then
    kill -TERM "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  if [ "$status" -eq 0 ]; then
    rm -rf "$WINEPREFIX" "$LOCPATH"
  fi
}
trap cleanup EXIT

step "starting Xvfb"
exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
number=""
for _ in $(seq 100); do
  number="$(head -n1 "$work/display" 2>/dev/null || true)"
  [ -n "$number" ] && break
  sleep 0.1
done
[ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"

step "making the Wine prefix"
mkdir -p "$LOCPATH"
localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot -i failed: $(cat "$work/wineboot.log")"
wineserver -w

step "the setup program's icon and version record"
"$here/check_exe_resources.sh" "$setup" "$icon" "$version" || fail "in the setup program"

# --- Helpers ---------------------------------------------------------------------------------

# The values of environment variables as Windows programs see them, one a line.
windows_environment() {
  local names=("$@") command="" name
  for name in "${names[@]}"; do command+="echo %$name%&"; done
  wine cmd /c "${command%&}" | tr -d '\r'
}
unix_path() { winepath -u "$1" 2>/dev/null; }

# Every value of a registry key, "name<TAB>type<TAB>data" a line; fails when there is no key.
registry_values() {
  local output
  output="$(wine reg query "$1" 2>/dev/null | tr -d '\r')" || return 1
  awk 'sub(/^    /, "") {
         name = $0; sub(/    REG_.*/, "", name)
         rest = substr($0, length(name) + 5); type = rest; sub(/    .*/, "", type); sub(/ *$/, "", type)
         data = substr(rest, length(type) + 5)
         print name "\t" type "\t" data
       }' <<<"$output"
}
# The data of a value in what registry_values printed.
value_of() { awk -F '\t' -v name="$2" '$1 == name { print $3; found = 1 } END { exit !found }' <<<"$1"; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }

# Every file and folder of drive C: and every registry key and value name, one a line: what the
# prefix holds once no process of it runs (Wine writes its registry files when its server ends).
snapshot() {
  wineserver -w
  {
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 -printf 'file %P\n')
    for hive in system.reg user.reg; do
      awk -v hive="$hive" '
        /^\[/ { key = $0; sub(/^\[/, "", key); sub(/\]( [0-9]+)?$/, "", key)
                print hive " key " key; next }
        /^@=/ { print hive " value " key " @"; next }
        /^"/  { if (match($0, /^"([^"\\]|\\.)*"=/)) print hive " value " key " " substr($0, 1, RLENGTH - 1) }
      ' "$WINEPREFIX/$hive"
    done
  } | LC_ALL=C sort
}

# What may be there after an uninstall that was not there before the install: none of it is the
# installer's or the program's own, and uninstalling a program leaves it on Windows too.
left_alone=(
  # The user's Program Files folder (Local\Programs) and list of Apps & features entries (the
  # Uninstall key under HKCU): the system's own places, which installers make when missing.
  '^file users/[^/]+/AppData/Local/Programs$'
  '^user\.reg key Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall$'
  # The empty folder in the user's temp folder in which the uninstaller ran its copy of itself
  # (the copy goes at the next restart, as it does on Windows).
  '^file users/[^/]+/Temp/~nsu[0-9A-Za-z]*\.tmp$'
  # The system's Internet settings and cookie store, which its browser control (on which the
  # program's panes are built) makes on first use, for every program that uses it.
  '^file users/[^/]+/AppData/Local/Microsoft/Windows/INetCookies(/.*)?$'
  '^user\.reg value Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Internet Settings "[^"]*"$'
)

# Fails naming whatever the prefix holds now that it did not hold in the snapshot <file>, but
# what left_alone names.
expect_nothing_left() {
  local left pattern
  left="$(LC_ALL=C comm -13 "$1" <(snapshot))"
  for pattern in "${left_alone[@]}"; do
    left="$(grep -Ev "$pattern" <<<"$left" || true)"
  done
  [ -z "$left" ] || fail "left after the uninstall:"$'\n'"$left"
}

# The visible top-level window whose caption is exactly <caption>, waited for at most <seconds>.
caption_pattern() { printf '^%s$' "$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1")"; }
wait_for_window() {
  local pattern window
  pattern="$(caption_pattern "$1")"
  for _ in $(seq $((${2} * 5))); do
    window="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)"
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
wait_for_no_window() {
  local pattern
  pattern="$(caption_pattern "$1")"
  for _ in $(seq $((${2} * 5))); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
press() { xdotool windowfocus --sync "$1" key --clearmodifiers "$2"; }
screenshot() {
  if [ -n "${VERBOLO_INSTALLER_SCREENSHOTS:-}" ]; then
    mkdir -p "$VERBOLO_INSTALLER_SCREENSHOTS"
    import -window root "$VERBOLO_INSTALLER_SCREENSHOTS/$1.png"
  fi
}

emulation_key='HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION'
uninstall_subkey='Software\Microsoft\Windows\CurrentVersion\Uninstall\Verbolo'

# The install as it must be: <folder> <Start-menu folder> (both Windows paths), <root> of the
# Apps & features entry (HKCU or HKLM), <language> the pages were shown in.
expect_installed() {
  local folder="$1" menu="$2" root="$3" language="$4" other values shortcut
  local unix_folder
  unix_folder="$(unix_path "$folder")"
  [ -f "$unix_folder/verbolo.exe" ] || fail "no $folder\\verbolo.exe"
  cmp -s "$program" "$unix_folder/verbolo.exe" || fail "$folder\\verbolo.exe is not $program"
  [ -f "$unix_folder/uninstall.exe" ] || fail "no $folder\\uninstall.exe"
  "$here/check_exe_resources.sh" "$unix_folder/uninstall.exe" "$icon" "$version" ||
    fail "in the uninstaller"

  shortcut="$(unix_path "$menu\\Verbolo.lnk")"
  [ -f "$shortcut" ] || fail "no shortcut $menu\\Verbolo.lnk"
  local fields expected
  fields="$("$here/read_shortcut.pl" "$shortcut")" || fail "cannot read $menu\\Verbolo.lnk"
  expected="$(printf 'target=%s\nworking_directory=%s\nicon_location=%s\nicon_index=0' \
    "$folder\\verbolo.exe" "$folder" "$folder\\verbolo.exe")"
  [ "$(grep -E '^(target|working_directory|icon_location|icon_index)=' <<<"$fields")" = "$expected" ] ||
    fail "the shortcut $menu\\Verbolo.lnk holds"$'\n'"$fields"$'\n'"instead of"$'\n'"$expected"

  values="$(registry_values "$root\\$uninstall_subkey")" || fail "no key $root\\$uninstall_subkey"
  local name want got
  while IFS=$'\t' read -r name want; do
    got="$(value_of "$values" "$name")" || fail "$root\\$uninstall_subkey has no value $name"
    [ "$got" = "$want" ] || fail "$root\\$uninstall_subkey: $name is \"$got\", not \"$want\""
  done <<EOF
DisplayName	Verbolo
DisplayVersion	$version
DisplayIcon	$folder\\verbolo.exe,0
InstallLocation	$folder
UninstallString	"$folder\\uninstall.exe"
QuietUninstallString	"$folder\\uninstall.exe" /S
NoModify	0x1
NoRepair	0x1
Language	$language
EOF
  got="$(value_of "$values" Publisher)" && [ -n "$got" ] || fail "no Publisher in the entry"
  # The size in KiB of what is in the folder.
  got="$(value_of "$values" EstimatedSize)" || fail "no EstimatedSize in the entry"
  want="$(du -k -s --apparent-size "$unix_folder" | cut -f1)"
  [ $((got)) -gt 0 ] && [ $((got)) -le $((want + 4)) ] && [ $((got)) -ge $((want - 8)) ] ||
    fail "EstimatedSize is $got KiB, the folder holds $want KiB"

  [ "$root" = HKCU ] && other=HKLM || other=HKCU
  ! key_exists "$other\\$uninstall_subkey" || fail "an entry under $other as well"
}

# Nothing of the install <folder> <Start-menu folder> <root> is there any more.
expect_uninstalled() {
  [ ! -e "$(unix_path "$1")" ] || fail "the folder $1 is still there"
  [ ! -e "$(unix_path "$2\\Verbolo.lnk")" ] || fail "the shortcut $2\\Verbolo.lnk is still there"
  ! key_exists "$3\\$uninstall_subkey" || fail "the key $3\\$uninstall_subkey is still there"
  ! wine reg query "$emulation_key" /v verbolo.exe >/dev/null 2>&1 ||
    fail "the browser-emulation value verbolo.exe is still there"
}

# Starts the program through its shortcut, sees its window and the value it writes; prints the
# window.
start_from_shortcut() {
  local menu="$1" window
  wine start "$menu\\Verbolo.lnk" || fail "the shortcut $menu\\Verbolo.lnk does not start"
  window="$(wait_for_window "$caption" 60)" ||
    fail "no window \"$caption\" within 60 s of starting the program from its shortcut"
  expect_emulation_value
  echo "$window"
}
expect_emulation_value() {
  wine reg query "$emulation_key" /v verbolo.exe >/dev/null 2>&1 ||
    fail "the program did not write its browser-emulation value"
}
close_program() {
  press "$1" alt+F4
  wait_for_no_window "$caption" 30 || fail "the program's window did not close on Alt+F4"
  timeout 60 wineserver -w || fail "a Wine process was still running 60 s after the window closed"
}

# Runs the entry's QuietUninstallString as Apps & features does, and waits for the uninstaller,
# which returns at once and goes on in its copy in the temp folder.
uninstall_quietly() {
  local root="$1" folder="$2" command
  command="$(value_of "$(registry_values "$root\\$uninstall_subkey")" QuietUninstallString)" ||
    fail "no QuietUninstallString"
  [ "$command" = "\"$folder\\uninstall.exe\" /S" ] || fail "QuietUninstallString is $command"
  wine "$folder\\uninstall.exe" /S || fail "the uninstaller failed (exit $?)"
  timeout 120 wineserver -w || fail "the uninstaller had not ended after 120 s"
}
restart() {
  wineboot -r >/dev/null 2>&1 || fail "wineboot -r failed"
  wineserver -w
}

IFS=$'\t' read -r local_app_data app_data program_files program_data < <(
  windows_environment LOCALAPPDATA APPDATA ProgramFiles ProgramData | paste -sd $'\t')
user_folder="$local_app_data\\Programs\\Verbolo"
user_menu="$app_data\\Microsoft\\Windows\\Start Menu\\Programs"
everyone_folder="$program_files\\Verbolo"
everyone_menu="$program_data\\Microsoft\\Windows\\Start Menu\\Programs"
chinese=2052
english=1033

before="$work/before.txt"
snapshot >"$before"

# --- 1. For this user, silently --------------------------------------------------------------
step "1. installing for this user: setup /S"
wine "$setup" /S || fail "the installer failed (exit $?)"
expect_installed "$user_folder" "$user_menu" HKCU "$chinese"
step "1. starting the program from its shortcut"
window="$(start_from_shortcut "$user_menu")"

step "1. while the program runs, uninstalling and installing again refuse"
if wine "$user_folder\\uninstall.exe" /S "_?=$user_folder"; then
  fail "the uninstaller succeeded while the program ran"
fi
if wine "$setup" /S; then
  fail "the installer succeeded while the program ran"
fi
expect_installed "$user_folder" "$user_menu" HKCU "$chinese"
expect_emulation_value

step "1. closing the program, uninstalling with the QuietUninstallString"
close_program "$window"
uninstall_quietly HKCU "$user_folder"
expect_uninstalled "$user_folder" "$user_menu" HKCU
restart
expect_nothing_left "$before"

# --- 2. For everyone, silently ---------------------------------------------------------------
step "2. installing for everyone: setup /S /AllUsers /Language=$english"
wine "$setup" /S /AllUsers "/Language=$english" || fail "the installer failed (exit $?)"
expect_installed "$everyone_folder" "$everyone_menu" HKLM "$english"
step "2. starting the program from its shortcut, closing it, uninstalling"
window="$(start_from_shortcut "$everyone_menu")"
close_program "$window"
uninstall_quietly HKLM "$everyone_folder"
expect_uninstalled "$everyone_folder" "$everyone_menu" HKLM
restart
expect_nothing_left "$before"

# --- 3. Through the pages ----------------------------------------------------------------------
step "3. installing through the pages in Chinese"
wine "$setup" >"$work/wizard.log" 2>&1 &
wizard=$!
language_dialog="$(wait_for_window "Verbolo" 60)" || fail "no language dialog"
sleep 1
screenshot 0-language
press "$language_dialog" Return
pages="$(wait_for_window "Verbolo 安装" 30)" || fail "no installer window \"Verbolo 安装\""
# Welcome, install mode (for this user, the default), folder: Next, Next, Install.
for page in 1-welcome 2-mode 3-folder; do
  sleep 1
  screenshot "$page"
  press "$pages" Return
done
for _ in $(seq 150); do
  key_exists "HKCU\\$uninstall_subkey" && break
  sleep 0.2
done
expect_installed "$user_folder" "$user_menu" HKCU "$chinese"
# The finish page, with its "Run Verbolo" ticked: Finish.
sleep 1
screenshot 4-finish
press "$pages" Return
for _ in $(seq 300); do
  kill -0 "$wizard" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$wizard" 2>/dev/null; then
  fail "the installer was still running 60 s after Finish"
fi
wait "$wizard" || fail "the installer ended with exit code $?"
window="$(wait_for_window "$caption" 60)" || fail "the finish page did not start the program"
screenshot 5-program
expect_emulation_value
close_program "$window"
uninstall_quietly HKCU "$user_folder"
expect_uninstalled "$user_folder" "$user_menu" HKCU
restart
expect_nothing_left "$before"

# --- 4. For everyone, as a standard user ------------------------------------------------------
if [ -n "$standard_user_setup" ]; then
  chosen_folder='C:\Verbolo chosen'
  step "4. installing for everyone without administrator rights: setup /S /AllUsers /D=$chosen_folder"
  # The installer takes /D= only unquoted and last, spaces and all, and wine quotes an argument
  # with a space: so through cmd, to which wine hands the folder's words one by one, and which
  # joins them with spaces into the installer's command line.
  read -r -a folder_words <<<"/D=$chosen_folder"
  wine cmd /c "$(winepath -w "$standard_user_setup")" /S /AllUsers "${folder_words[@]}" ||
    fail "the installer failed (exit $?)"
  expect_installed "$chosen_folder" "$everyone_menu" HKLM "$chinese"
  step "4. starting the program, closing it, uninstalling"
  window="$(start_from_shortcut "$everyone_menu")"
  close_program "$window"
  uninstall_quietly HKLM "$chosen_folder"
  expect_uninstalled "$chosen_folder" "$everyone_menu" HKLM
  restart
  expect_nothing_left "$before"
fi

step "passed"
