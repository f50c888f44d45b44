// The browser panes' rules that need no display: which key asks for which command, the zoom
// steps, the stopped-page notice and where a new window goes. The plain download name has its
// own test.
#include <gtest/gtest.h>

#include "platform/gtk/browser/accelerators.h"
#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/browser/crash_page.h"
#include "platform/gtk/browser/new_window_place.h"
#include "platform/gtk/browser/page_commands.h"

namespace {

// Each row gives a key, its modifiers and whether the user is typing in a field. Modifiers must
// match closely: Ctrl+F finds but Ctrl+Shift+F does nothing, while plus is accepted with Ctrl and
// Shift together, since many layouts need Shift to produce it.
TEST(CommandForKey, BrowserKeysAndWhatTheyAskFor) {
  constexpr auto kCtrl = GDK_CONTROL_MASK, kShift = GDK_SHIFT_MASK, kAlt = GDK_MOD1_MASK;
  struct Case {
    guint key;
    unsigned state;
    // Typing matters for Backspace, which then has to edit text instead of leaving the page; F5,
    // Alt+Left and Ctrl+F keep their commands.
    bool typing;
    verbolo::gtk::PageCommand expected;
  } cases[] = {
      {GDK_KEY_F5, 0, false, verbolo::gtk::PageCommand::kReload},
      {GDK_KEY_F5, 0, true, verbolo::gtk::PageCommand::kReload},
      {GDK_KEY_r, kCtrl, false, verbolo::gtk::PageCommand::kReload},
      {GDK_KEY_R, kCtrl, false, verbolo::gtk::PageCommand::kReload},  // Caps Lock on
      {GDK_KEY_r, 0, false, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_Left, kAlt, true, verbolo::gtk::PageCommand::kBack},
      {GDK_KEY_Right, kAlt, false, verbolo::gtk::PageCommand::kForward},
      {GDK_KEY_Left, 0, false, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_BackSpace, 0, false, verbolo::gtk::PageCommand::kBack},
      {GDK_KEY_BackSpace, kShift, false, verbolo::gtk::PageCommand::kForward},
      {GDK_KEY_BackSpace, 0, true, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_BackSpace, kShift, true, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_BackSpace, kCtrl, false, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_f, kCtrl, true, verbolo::gtk::PageCommand::kFind},
      {GDK_KEY_f, kCtrl | kShift, false, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_p, kCtrl, false, verbolo::gtk::PageCommand::kPrint},
      {GDK_KEY_plus, kCtrl | kShift, false, verbolo::gtk::PageCommand::kZoomIn},
      {GDK_KEY_equal, kCtrl, false, verbolo::gtk::PageCommand::kZoomIn},
      {GDK_KEY_KP_Add, kCtrl, false, verbolo::gtk::PageCommand::kZoomIn},
      {GDK_KEY_minus, kCtrl, false, verbolo::gtk::PageCommand::kZoomOut},
      {GDK_KEY_KP_Subtract, kCtrl, false, verbolo::gtk::PageCommand::kZoomOut},
      {GDK_KEY_0, kCtrl, false, verbolo::gtk::PageCommand::kZoomReset},
      {GDK_KEY_plus, kShift, false, verbolo::gtk::PageCommand::kNone},
      {GDK_KEY_Tab, kCtrl, false,
       verbolo::gtk::PageCommand::kNone},  // the main window's page switch
  };
  for (const Case& c : cases) {
    // Lock and button bits do not change a key's meaning.
    for (unsigned noise : {0u, unsigned(GDK_MOD2_MASK | GDK_LOCK_MASK | GDK_BUTTON1_MASK)}) {
      // Every row runs twice, plain and with the noise bits added. The message prints the row's
      // state without the noise, so a failure of the second run reads like one of the first.
      EXPECT_EQ(verbolo::gtk::CommandForKey(c.key, GdkModifierType(c.state | noise), c.typing),
                c.expected)
          << gdk_keyval_name(c.key) << " state " << c.state << " typing " << c.typing;
    }
  }
}

// From a value between two steps, the next step in the direction asked is taken, not a fixed
// distance: 1.05 goes up to 1.1 and down to 1.0.
TEST(ZoomSteps, StepFromAnywhereAndStopAtTheEnds) {
  const auto steps = verbolo::gtk::ZoomSteps();
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(1.0, +1), 1.1);
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(1.0, -1), 0.9);
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(1.05, +1), 1.1) << "between steps";
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(1.05, -1), 1.0);
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(1.1000001, +1), 1.25) << "a step read back inexactly";
  // At either end the same value comes back, so repeated zooming neither wraps round nor leaves
  // the list.
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(steps.back(), +1), steps.back());
  EXPECT_DOUBLE_EQ(verbolo::gtk::NextZoomStep(steps.front(), -1), steps.front());
  // The steps must rise strictly; the checks above rely on it when they take front and back as the
  // smallest and largest zoom.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1], steps[i]);
}

// The address holds an ampersand, a quote and angle brackets, the characters that could end the
// href attribute or start a tag if copied unescaped.
TEST(StoppedPage, OffersToLoadAgainOnlyAWebAddressAndEscapesIt) {
  const std::string page = verbolo::gtk::StoppedPageHtml("http://quorril.com/m?a=1&b=\"><script>",
                                                         WEBKIT_WEB_PROCESS_CRASHED);
  EXPECT_NE(page.find("href=\"http://quorril.com/m?a=1&amp;b=&quot;&gt;&lt;script&gt;\""),
            std::string::npos)
      << page;
  // This searches the whole page, so the notice may not contain a plain script tag of its own
  // either.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  // No href may appear anywhere in the page for about:blank, so adding any other link to the
  // notice would break this check.
  EXPECT_EQ(verbolo::gtk::StoppedPageHtml("about:blank", WEBKIT_WEB_PROCESS_CRASHED).find("href"),
            std::string::npos);
  EXPECT_NE(verbolo::gtk::StoppedPageHtml("", WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT)
                .find(verbolo::gtk::browser_texts::kStoppedMemoryText),
            std::string::npos);
}

// The expected boxes follow from the area. Centred, 800 x 600 lands at (1280 - 800) / 2 = 240 and
// 40 + (984 - 600) / 2 = 232. Asked for too far right and down, 508 x 327 is pushed back to 1280 -
// 508 = 772 and 40 + 984 - 327 = 697. A size beyond the area is cut to it. On the second monitor
// the area's own left edge is added: 1280 + (1920 - 800) / 2 = 1840.
TEST(NewWindowPlace, StaysWhollyInsideTheWorkAreaAtThePlaceAskedForElseInTheMiddle) {
  // A work area below a 40-pixel panel on a 1280 x 1024 screen.
  const verbolo::gtk::ScreenBox area{0, 40, 1280, 984};
  struct Case {
    const char* what;
    int width, height;
    // Empty means no place was asked for, which selects centring; a point of 0,0 is a real request
    // and is moved down below the panel.
    std::optional<verbolo::gtk::ScreenPoint> asked;
    verbolo::gtk::ScreenBox expected;
  } cases[] = {
      {"fits where asked", 508, 327, verbolo::gtk::ScreenPoint{100, 120}, {100, 120, 508, 327}},
      {"no place asked: the middle", 800, 600, {}, {240, 232, 800, 600}},
      {"past the right and bottom edges",
       508,
       327,
       verbolo::gtk::ScreenPoint{1200, 1000},
       {772, 697, 508, 327}},
      {"left of and above the area",
       408,
       277,
       verbolo::gtk::ScreenPoint{-500, 0},
       {0, 40, 408, 277}},
      {"larger than the area", 5008, 4027, {}, {0, 40, 1280, 984}},
      {"larger than the area, place asked",
       5008,
       4027,
       verbolo::gtk::ScreenPoint{300, 300},
       {0, 40, 1280, 984}},
      {"as large as the area", 1280, 984, verbolo::gtk::ScreenPoint{0, 0}, {0, 40, 1280, 984}},
  };
  for (const Case& c : cases) {
    const verbolo::gtk::ScreenBox box =
        verbolo::gtk::PlaceNewWindow(c.width, c.height, c.asked, area);
    EXPECT_EQ(box, c.expected) << c.what << ": got " << box.width << "x" << box.height << "+"
                               << box.x << "+" << box.y;
  }
  // A second monitor's work area, right of the first.
  EXPECT_EQ(
      verbolo::gtk::PlaceNewWindow(800, 600, {}, verbolo::gtk::ScreenBox{1280, 0, 1920, 1050}),
      (verbolo::gtk::ScreenBox{1280 + 560, 225, 800, 600}));
}

}  // namespace
