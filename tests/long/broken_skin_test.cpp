// A build of the program whose embedded skin container is cut short: the start ends with the
// last-chance report naming the skin error (on stderr and in a box captioned "Application
// Error", which the test closes), exit code 1, and no main window ever shows, skinned or not.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/support/process_tools.h"

namespace {

TEST(BrokenSkinTest, EndsWithTheLastChanceReportNamingTheSkinError) {
  X11Client x11(TestEnvironment::Get().Display());
  Web().Clear();
  ProgramUnderTest program({}, VERBOLO_BROKEN_SKIN_BINARY);
  const auto box = x11.FindWindow(kLastChanceCaption, 30000);
  ASSERT_TRUE(box) << "no last-chance box; stderr: " << program.Stderr();
  // While the box is up the process is still there: its window must not be.
  EXPECT_FALSE(x11.FindWindow(kCaption, 0, /*must_be_viewable=*/false))
      << "a main window was created with a broken skin";
  EXPECT_FALSE(program.Exited());
  x11.RequestClose(*box);
  const auto code = program.WaitForExit(15000);
  ASSERT_TRUE(code.has_value()) << "closing the box did not end the program";
  EXPECT_EQ(*code, 1);
  const std::regex report(
      "Exception ESkinDataError in module verbolo_broken_skin at [0-9A-F]{8}\\.\r\n"
      "skin data: truncated: [^\r\n]*[^.\r\n]\\.\r\n");
  EXPECT_TRUE(std::regex_match(program.Stderr(), report)) << program.Stderr();
  EXPECT_TRUE(Web().RequestedUris().empty()) << "panes loaded with a broken skin";
  AddSummaryRow(SummaryKind::FaultSurvived, "skin container cut to half its size",
                !testing::Test::HasFailure(),
                "exit code " + std::to_string(code.value_or(-1)) + ", last-chance report shown",
                "nothing (no window ever shown)");
}

}  // namespace
