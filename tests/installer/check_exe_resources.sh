#!/usr/bin/env bash
# Checks that a Windows program carries Verbolo's icon and a version record of the given
# version: every image of <icon.ico> is among its resources byte for byte, and windres reads a
# version record with FILEVERSION and PRODUCTVERSION of the version's four numbers and the
# version as ProductVersion in each of its string tables.
# Usage: check_exe_resources.sh <program.exe> <icon.ico> <version>
set -euo pipefail
exe="$1" icon="$2" version="$3"
fail() {
  echo "$exe: $*" >&2
  exit 1
}

# The icon file's directory: six bytes of header with the image count, then 16 bytes an image,
# its size at 8 and its offset at 12.
perl -e '
  use strict;
  my ($exe, $icon) = @ARGV;
  sub slurp { open(my $f, "<:raw", $_[0]) or die "cannot open $_[0]: $!\n"; local $/; <$f> }
  my ($program, $ico) = (slurp($exe), slurp($icon));
  my ($reserved, $type, $count) = unpack("v3", $ico);
  die "$icon is not an icon file\n" unless $reserved == 0 && $type == 1 && $count > 0;
  my $missing = 0;
  for my $i (0 .. $count - 1) {
    my ($width, $height, undef, undef, undef, $bits, $size, $offset) =
      unpack("C4 v2 V2", substr($ico, 6 + 16 * $i, 16));
    next if index($program, substr($ico, $offset, $size)) >= 0;
    printf STDERR "%s: lacks image %d of %s (%dx%d, %d bits)\n", $exe, $i + 1, $icon,
      $width || 256, $height || 256, $bits;
    $missing++;
  }
  exit($missing ? 1 : 0);
' "$exe" "$icon" || fail "does not carry the program's icon"

IFS=. read -r -a numbers <<<"$version"
while [ "${#numbers[@]}" -lt 4 ]; do numbers+=(0); done
four="$(IFS=,; echo "${numbers[*]}")"
four="${four//,/, }"
record="$(i686-w64-mingw32-windres --input="$exe" --input-format=coff --output-format=rc 2>&1 |
  tr -d '\r')" || fail "windres cannot read its resources: $record"
grep -qx " FILEVERSION $four" <<<"$record" || fail "has no version record with FILEVERSION $four"
grep -qx " PRODUCTVERSION $four" <<<"$record" || fail "has no PRODUCTVERSION $four"
tables="$(grep -c 'BLOCK "StringFileInfo"' <<<"$record" || true)"
products="$(grep -cx "      VALUE \"ProductVersion\", \"$version\"" <<<"$record" || true)"
[ "$tables" -gt 0 ] || fail "its version record has no string table"
[ "$products" -eq "$tables" ] ||
  fail "names ProductVersion $version in $products of its $tables string tables"
