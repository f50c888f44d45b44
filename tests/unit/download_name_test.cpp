// The plain name a download is offered under: nothing in a server's suggestion can reach out
// of the folder the user saves into, and whatever bytes arrive, the name is valid UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/download_name.h"

namespace {

struct Case {
  std::string suggested, expected;
};

void ExpectPlainNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(verbolo::PlainDownloadName(c.suggested), c.expected) << "suggested: " << c.suggested;
  }
}

TEST(PlainDownloadName, KeepsNoWayOutOfTheChosenFolder) {
  ExpectPlainNames({
      {"report.pdf", "report.pdf"},
      {"课文 第一课.mp3", "课文 第一课.mp3"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"/etc/passwd", "_etc_passwd"},
      {"..\\..\\boot.ini", "_.._boot.ini"},
      {".bashrc", "bashrc"},
      {"...  .profile", "profile"},
      {"a\x01"
       "b\nc\td\x7f"
       "e.txt",
       "a_b_c_d_e.txt"},
      {"", "download"},
      {"..", "download"},
      {"bad\xff"
       "utf8.txt",
       "bad\xef\xbf\xbdutf8.txt"},
  });
}

// Blanks and controls are told apart by their Unicode class, not only in the ASCII range.
TEST(PlainDownloadName, KnowsBlanksAndControlsBeyondAscii) {
  ExpectPlainNames({
      {"\u3000\u00a0\u2003notes.txt", "notes.txt"},     // ideographic, no-break, em space
      {"\u2028\u2029\t\r\n\f.notes.txt", "notes.txt"},  // separators and blanks lead
      {"a\u2028b\u2029c", "a_b_c"},                     // line and paragraph separators
      {"a\u0085b\u009fc\u0080d", "a_b_c_d"},            // C1 controls
      {"\vname", "_name"},                              // a control that is no blank
      {"a\u3000b\u00a0c", "a\u3000b\u00a0c"},           // blanks inside stay
      {"\u200bname", "\u200bname"},                     // a zero-width space is no blank
      {"\U0001F600.png", "\U0001F600.png"},             // four-byte characters stay
  });
}

// Each byte that starts no well-formed character becomes U+FFFD, and reading goes on with the
// next byte, so a broken sequence costs one replacement per byte.
TEST(PlainDownloadName, RepairsEveryKindOfBrokenUtf8) {
  const std::string r = "\xef\xbf\xbd";  // U+FFFD
  ExpectPlainNames({
      {"a\x80z", "a" + r + "z"},                                 // a lone continuation byte
      {"a\xc0\xafz", "a" + r + r + "z"},                         // overlong "/"
      {"a\xe0\x80\xafz", "a" + r + r + r + "z"},                 // overlong three-byte "/"
      {"a\xf0\x80\x80\xafz", "a" + r + r + r + r + "z"},         // overlong four-byte "/"
      {"a\xed\xa0\x80z", "a" + r + r + r + "z"},                 // a surrogate
      {"a\xf4\x90\x80\x80z", "a" + r + r + r + r + "z"},         // above U+10FFFF
      {"a\xf5\x80z", "a" + r + r + "z"},                         // a lead byte that never starts
      {"a\xe8\xaf", "a" + r + r},                                // cut short at the end
      {"a\xe8z", "a" + r + "z"},                                 // cut short by a plain byte
      {std::string("a\0b", 3), "a" + r + "b"},                   // a NUL cannot be in a name
      {"\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80"},  // U+D7FF and U+E000 are fine
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},                  // so is U+10FFFF
  });
}

TEST(PlainDownloadName, ALongNameIsCutAtACharacterKeepingItsExtension) {
  std::string long_name;
  for (int i = 0; i < 100; ++i) long_name += "课";  // 3 bytes each
  // 251 bytes are left for the name before ".mp3": 83 whole characters, 249 bytes.
  std::string expected;
  for (int i = 0; i < 83; ++i) expected += "课";
  EXPECT_EQ(verbolo::PlainDownloadName(long_name + ".mp3"), expected + ".mp3");

  // An extension longer than 16 bytes is not kept; the name is cut at 255 bytes, here inside
  // no character because the text is ASCII.
  const std::string ascii(300, 'x');
  const std::string cut = verbolo::PlainDownloadName(ascii + ".a-very-long-extension");
  EXPECT_EQ(cut, std::string(255, 'x'));
}

}  // namespace
