// Loading the skin's and the window's style sheets: the first parsing error is reported with
// the part it is in, its line within that part and GTK's message, and a sheet that parses
// reports nothing and takes effect.
#include "platform/gtk/style_sheet.h"

#include <gtest/gtest.h>
#include <gtkmm/cssprovider.h>

#include <string>

#include "tests/support/gui_session.h"

namespace {

class StyleSheetTest : public testing::Test {
 protected:
  void SetUp() override { StartApplication(); }
};

TEST_F(StyleSheetTest, AnErrorIsNamedByItsPartAndTheLineWithinIt) {
  struct Case {
    const char* what;
    std::string first, second;
    std::string expected_start;
  };
  const Case cases[] = {
      {"error in the second part, after a part without a final newline",
       "@define-color base #102030;", "label { color: @base; }\n\nlabel { colour: red; }\n",
       "skin.css, line 3: "},
      {"error in the first part, the second part fine", "\n@define-color base nonsense;\n",
       "label { color: red; }\n", "colours, line 2: "},
  };
  for (const Case& c : cases) {
    const auto provider = Gtk::CssProvider::create();
    const auto error =
        verbolo::gtk::LoadStyleSheet(provider, {{"colours", c.first}, {"skin.css", c.second}});
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->rfind(c.expected_start, 0), 0u) << c.what << ": " << *error;
    EXPECT_GT(error->size(), c.expected_start.size()) << c.what << ": GTK's message is missing";
  }
}

TEST_F(StyleSheetTest, ASheetThatParsesReportsNothingAndIsLoaded) {
  const auto provider = Gtk::CssProvider::create();
  EXPECT_FALSE(verbolo::gtk::LoadStyleSheet(provider, {{"colours", "@define-color base #102030;"},
                                                       {"skin.css", "label { color: @base; }"}}));
  EXPECT_NE(provider->to_string().find("label"), std::string::npos);
}

}  // namespace
