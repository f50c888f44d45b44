#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Verbolo need: only those
# that are missing. The lists are scripts/packages/*.txt, one package a line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

mapfile -t wanted < <(sed 's/#.*//' "$here"/packages/*.txt | awk 'NF { print $1 }' | sort -u)
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# A package named with an architecture (wine32:i386) needs that architecture in dpkg first.
added_architecture=0
for package in "${wanted[@]}"; do
  case "$package" in
    *:*)
      architecture="${package##*:}"
      if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
         ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        echo "Adding the $architecture architecture to dpkg"
        "${as_root[@]}" dpkg --add-architecture "$architecture"
        added_architecture=1
      fi
      ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ] && [ "$added_architecture" -eq 0 ]; then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
