// Filling the resource script's template: placeholders, comment lines and the checks that keep
// a value from silently going missing.
#include "tools/icon/rc_template.h"

#include <gtest/gtest.h>

namespace {

// Templates are filled from a map of values and compared with the exact text expected, or with the
// part of the error that must name the fault. A comment line goes away whole, even when indented,
// and filling is a single pass: the value "@not again@" stays as it is, though it looks like a
// placeholder.
TEST(RcTemplateTest, ReplacesPlaceholdersAndDropsCommentLines) {
  const std::map<std::string, std::string> values{{"A", "1"}, {"Name", "@not again@"}};
  EXPECT_EQ(FillRcTemplate("// for readers only\nX @A@,@A@\n  // also\nY @Name@ Z\n", values),
            "X 1,1\nY @not again@ Z\n");
}

// Each text has one fault, and the error must contain the matching word, so a refusal for another
// reason fails too.
TEST(RcTemplateTest, RefusesTemplatesThatDoNotMatchTheValues) {
  const std::map<std::string, std::string> values{{"A", "1"}, {"B", "2"}};
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {"@A@ @B@ @C@\n", "@C@"},  // no value
      {"@A@\n", "@B@"},          // value never used
      {"@A@ @B\n", "unclosed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      FillRcTemplate(c.text, values);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

// Inside the literal a quote is doubled and so is a backslash, while UTF-8 text passes unchanged.
// A line break is refused.
TEST(RcTemplateTest, QuotesStringsTheWayTheResourceCompilerReadsThem) {
  EXPECT_EQ(RcStringLiteral(""), "\"\"");
  EXPECT_EQ(RcStringLiteral("Verbolo英语"), "\"Verbolo英语\"");
  EXPECT_EQ(RcStringLiteral("say \"hi\" \\ bye"), "\"say \"\"hi\"\" \\\\ bye\"");
  EXPECT_THROW(RcStringLiteral("two\nlines"), std::invalid_argument);
}

}  // namespace
