// Build-time generator of the Windows resource script: fills the template with the version
// record's values and resource identities.
// Usage: make_rc TEMPLATE OUTPUT
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/icon/file_io.h"
#include "tools/icon/rc_template.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_rc TEMPLATE OUTPUT\n";
    return 2;
  }
  try {
    WriteWholeFile(argv[2], FillRcTemplate(ReadWholeFile(argv[1]), RcTemplateValues()));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_rc: " << e.what() << '\n';
    return 1;
  }
}
