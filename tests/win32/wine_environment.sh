# Sourced by the Windows tests' scripts: the environment of a Wine prefix of the tests' own in
# <folder> (set VERBOLO_WINE_DIR first): a 32-bit prefix, quiet, without the .NET installer,
# in a Simplified Chinese locale built into the folder (ANSI code page 936), so that Chinese
# texts and the system's code page are those of the program's users.
: "${VERBOLO_WINE_DIR:?names the folder of the Wine prefix of the tests}"
export WINEPREFIX="$VERBOLO_WINE_DIR/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono installer dialog, and no desktop menu entries written into the home folder.
export WINEDLLOVERRIDES="mscoree=d;winemenubuilder.exe=d"
export LOCPATH="$VERBOLO_WINE_DIR/locale"
export LANG=zh_CN.UTF-8
unset LC_ALL LANGUAGE

# Makes the locale and a fresh prefix in VERBOLO_WINE_DIR, replacing what was there.
verbolo_create_wine_prefix() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  rm -rf "$VERBOLO_WINE_DIR"
  mkdir -p "$LOCPATH"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
  wineboot -i
  wineserver -w
}

# Waits for every process of the prefix to end (the prefix's server ends after its last one),
# at most $1 seconds; fails, ending them, when some are still there.
verbolo_wait_for_wine_to_end() {
  if timeout "$1" wineserver -w; then
    return 0
  fi
  echo "Wine processes were still running $1 s after the test; ending them" >&2
  wineserver -k 2>/dev/null || true
  return 1
}
