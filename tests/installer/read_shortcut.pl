#!/usr/bin/perl
# Prints what a Windows shortcut (.lnk, the Shell Link format) points at, one "name=value" line
# each, in UTF-8: target (the local path the link information holds), working_directory,
# arguments, icon_location and icon_index. A field the shortcut lacks is left out.
# Usage: read_shortcut.pl <file.lnk>
use strict;
use warnings;
use Encode qw(decode);

my $path = shift or die "usage: read_shortcut.pl <file.lnk>\n";
open(my $file, '<:raw', $path) or die "cannot open $path: $!\n";
my $data = do { local $/; <$file> };
close($file);

length($data) >= 76 or die "$path: shorter than a shortcut's header\n";
my ($header_size, $flags, $icon_index) = (unpack('V', $data), unpack('x20 V', $data),
                                          unpack('x56 l<', $data));
$header_size == 0x4C or die "$path: not a shortcut (header size $header_size)\n";
my %flag = (id_list => 0x1, link_info => 0x2, name => 0x4, relative_path => 0x8,
            working_directory => 0x10, arguments => 0x20, icon_location => 0x40,
            unicode => 0x80);
my $at = 76;
$at += 2 + unpack("x$at v", $data) if $flags & $flag{id_list};
if ($flags & $flag{link_info}) {
  my ($size, undef, $info_flags, undef, $local_base_path) = unpack("x$at V5", $data);
  if ($info_flags & 0x1) {  # VolumeIDAndLocalBasePath
    # In the system's ANSI code page, as stored.
    my $target = unpack('Z*', substr($data, $at + $local_base_path));
    print "target=$target\n";
  }
  $at += $size;
}
# The string data, in this order, each a count of characters and the characters.
binmode(STDOUT, ':encoding(UTF-8)');
for my $field (qw(name relative_path working_directory arguments icon_location)) {
  next unless $flags & $flag{$field};
  my $count = unpack("x$at v", $data);
  $at += 2;
  my $bytes = $flags & $flag{unicode} ? 2 * $count : $count;
  my $raw = substr($data, $at, $bytes);
  $at += $bytes;
  my $text = $flags & $flag{unicode} ? decode('UTF-16LE', $raw) : $raw;
  $text =~ s/\0+\z//;  # some writers count the terminating null as well
  print "$field=$text\n";
}
print "icon_index=$icon_index\n";
