// The wording rules of the error reports and of the browser control's error messages, and
// the exception classes that carry them.
#include <gtest/gtest.h>

#include "platform/common/error_text.h"
#include "platform/common/exceptions.h"

namespace {

// Compares the texts that error reports and exceptions carry with exact expected strings, from the
// single wording rules up to whole messages. A table of message and report pairs drives the
// full-stop rule. Trimming is checked alone and then within the choice of an OLE message, where a
// text that trims to nothing gives way to the next source. The last tests read code, message and
// class name back from exceptions and fill in a complete last-chance report. The tests share no
// state.
struct TextCase {
  const char* message;
  const char* report;
};

TEST(ErrorReportText, AddsAFullStopOnlyAfterCharactersAboveTheFullStop) {
  // Byte values decide here: blank, '!', ')', ',' and '-' lie below '.', while '/', digits and
  // letters lie above it. The bytes of a non-ASCII character are 80 hexadecimal or more, so a
  // comparison of signed chars would see them as negative and add no stop.
  const TextCase cases[] = {
      {"", ""},
      {"Interface not supported", "Interface not supported."},
      {"OLE error 80004005", "OLE error 80004005."},     // a digit
      {"无法打开页面", "无法打开页面."},                   // a Chinese character: its lead byte
      {"Zugriff verweigert: Datei ä", "Zugriff verweigert: Datei ä."},
      {"Already stopped.", "Already stopped."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"trailing blank ", "trailing blank "},
      {"a comma,", "a comma,"},     // ',' sorts below '.'
      {"a slash/", "a slash/."},    // '/' sorts above '.'
      {"a dash-", "a dash-"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(verbolo::ErrorReportText(c.message), c.report) << "message: " << c.message;
  }
}

TEST(ErrorSourceText, TrimsControlCharactersBlanksAndFullStopsAtTheEnd) {
  EXPECT_EQ(verbolo::TrimErrorSourceText("The parameter is incorrect.\r\n"),
            "The parameter is incorrect");
  // Stops, blanks and a tab alternate, so trimming has to treat them as one set and go on back to
  // the "e".
  EXPECT_EQ(verbolo::TrimErrorSourceText("Done. . .\t"), "Done");
  // The explicit length keeps the NUL and the 1F in the string; built from the bare literal it
  // would end after "x" and test nothing.
  EXPECT_EQ(verbolo::TrimErrorSourceText(std::string("x\0\x1f", 3)), "x");
  EXPECT_EQ(verbolo::TrimErrorSourceText(" . \r\n"), "");
  EXPECT_EQ(verbolo::TrimErrorSourceText("a.b"), "a.b");
}

// A description counts as given only if something is left after trimming: "  .." leaves nothing,
// so the text for E_INVALIDARG is used.
TEST(OleMessages, UseTheFirstSourceThatGivesText) {
  using namespace verbolo::result_codes;
  // The control's own description comes first.
  EXPECT_EQ(verbolo::OleExceptionMessage("Navigation was refused.\r\n", E_FAIL),
            "Navigation was refused");
  // Then the system's text for the code.
  EXPECT_EQ(verbolo::OleExceptionMessage("  ..", E_INVALIDARG), "The parameter is incorrect");
  EXPECT_EQ(verbolo::OleSysErrorMessage(E_NOINTERFACE), "No such interface supported");
  // Then the code itself, as eight hexadecimal digits.
  EXPECT_EQ(verbolo::OleExceptionMessage("", static_cast<HRESULT>(0x800C0005)),
            "OLE error 800C0005");
  // Small codes are padded with zeros to eight digits.
  EXPECT_EQ(verbolo::OleSysErrorMessage(static_cast<HRESULT>(0x00000001)), "OLE error 00000001");
}

TEST(OleExceptions, CarryTheirResultCodeAndMessage) {
  const EOleSysError sys(verbolo::result_codes::E_OUTOFMEMORY);
  EXPECT_EQ(sys.ErrorCode(), verbolo::result_codes::E_OUTOFMEMORY);
  EXPECT_EQ(sys.Message(),
            "Not enough memory resources are available to complete this operation");
  // The finished message and the code are passed in separately, as the message need not contain
  // the code.
  const EOleException ole(verbolo::OleExceptionMessage("", static_cast<HRESULT>(0x80041234)),
                          static_cast<HRESULT>(0x80041234));
  EXPECT_EQ(ole.Message(), "OLE error 80041234");
  const EOleSysError& as_sys = ole;  // an EOleException is an EOleSysError
  EXPECT_EQ(as_sys.ErrorCode(), static_cast<HRESULT>(0x80041234));
  EXPECT_EQ(verbolo::ExceptionClassName(ole), "EOleException");
  EXPECT_EQ(verbolo::ExceptionClassName(EIntfCastError("Interface not supported")),
            "EIntfCastError");
  EXPECT_EQ(verbolo::ExceptionClassName(std::runtime_error("x")), "runtime_error");
}

TEST(LastChanceReport, FillsTheTemplateAndEndsLinesWithCrLf) {
  EXPECT_EQ(
      verbolo::LastChanceReportText("EOleSysError", "verbolo", 0x1A2B, "Class not registered"),
      "Exception EOleSysError in module verbolo at 00001A2B.\r\nClass not registered.\r\n");
  EXPECT_EQ(verbolo::LastChanceReportText("EResNotFound", "verbolo", 0, "Resource missing."),
            "Exception EResNotFound in module verbolo at 00000000.\r\nResource missing.\r\n");
  // An empty message leaves its line empty instead of putting a lone full stop there.
  EXPECT_EQ(verbolo::LastChanceReportText("Exception", "libfoo.so", 0xDEADBEEF, ""),
            "Exception Exception in module libfoo.so at DEADBEEF.\r\n\r\n");
  // Unlike the default report, any last character other than "." gets one.
  EXPECT_EQ(verbolo::LastChanceReportText("E", "m", 1, "Stop!"),
            "Exception E in module m at 00000001.\r\nStop!.\r\n");
}

}  // namespace
