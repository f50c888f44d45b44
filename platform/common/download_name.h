// The file name a download is offered under: the server's suggestion made into a plain name,
// so that no suggestion can reach outside the folder the user saves into.
#pragma once

#include <string>
#include <string_view>

namespace verbolo {

// Path separators and control characters become "_", leading dots and spaces go, invalid
// UTF-8 is repaired (each byte that starts no valid character becomes U+FFFD), and the result
// is at most 255 bytes; an empty result becomes "download".
std::string PlainDownloadName(std::string_view suggested);

}  // namespace verbolo
