#!/usr/bin/env bash
# Installs what is missing and builds the Debian package verbolo_<version>_<arch>.deb with
# dpkg-buildpackage, into build/deb/ (or $VERBOLO_DEB_DIR; below $VERBOLO_BUILD_DIR when only
# that is set). Prints the package's path on its last line.
#
# The version is the one in CMakeLists.txt (project(Verbolo VERSION ...)): debian/changelog is
# written here from it, in a copy of the source tree, so no second copy of the version is kept
# in the tree. The copy also keeps dpkg-buildpackage's work (obj-*/, debian/verbolo/, the files
# it writes next to the source folder) out of the checkout.
#
# VERBOLO_DEB_JOBS: parallel compile jobs (default: the number of processors).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VERBOLO_BUILD_DIR:-$top/build}"
out="${VERBOLO_DEB_DIR:-$build/deb}"
jobs="${VERBOLO_DEB_JOBS:-$(nproc)}"

"$top/scripts/setup.sh"

# The one value of a CMake command's argument, such as project(Verbolo VERSION 3.0.2 ...).
cmake_value() {
  local file="$1" pattern="$2" value
  value="$(sed -nE "s/$pattern/\\1/p" "$top/$file" | head -n1)"
  if [ -z "$value" ]; then
    echo "build-deb.sh: cannot read the value of /$pattern/ from $file" >&2
    exit 1
  fi
  printf '%s\n' "$value"
}
version="$(cmake_value CMakeLists.txt '^project\(Verbolo VERSION ([0-9][0-9.]*)[ )].*')"
# The changelog entry is dated the release, as the AppStream entry is, so that the same tree
# always builds the same package (dpkg takes the files' times from this date).
release_date="$(cmake_value cmake/features/icon_and_desktop.cmake \
  '^set\(VERBOLO_RELEASE_DATE "([0-9-]+)".*')"
maintainer="$(sed -n 's/^Maintainer: *//p' "$top/debian/control")"
arch="$(dpkg --print-architecture)"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$out/verbolo-$version"
rm -rf "$stage"
mkdir -p "$stage"

# The source tree as git sees it (tracked and new files, not the ignored build folders), or,
# outside a git checkout, everything but the build folders.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      case "$top/$file" in "$out"/* | "$build"/*) continue ;; esac
      [ -e "$file" ] && printf '%s\0' "$file"
    done | tar --null -T - -cf -) | tar -xf - -C "$stage"
else
  (cd "$top" && tar --exclude='./build*' --exclude="./${out#"$top"/}" \
    --exclude="./${build#"$top"/}" -cf - .) | tar -xf - -C "$stage"
fi

cat >"$stage/debian/changelog" <<EOF
verbolo ($version) unstable; urgency=medium

  * Verbolo $version.

 -- $maintainer  $(LC_ALL=C date -u -R -d "$release_date")
EOF

rm -f "$out/verbolo_${version}_${arch}.deb"
(cd "$stage" && dpkg-buildpackage -us -uc -b -j"$jobs")
rm -rf "$stage"

deb="$out/verbolo_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "build-deb.sh: dpkg-buildpackage did not write $deb" >&2
  exit 1
fi
echo "$deb"
