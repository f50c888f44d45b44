// The built verbolo.exe under Wine, read from outside as a screen reader reads it: the main
// window at its place, owned by the application window with the title; the tab control with
// the nine pages in order and the second in front; the about page's texts at their places;
// Ctrl+Tab through the pages with real key presses; the show command it is started with; and
// every way of ending (Alt+F4, Close on the taskbar button, the end of the session) ends the
// process with exit code 0.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/common/layout_scaling.h"
#include "tests/win32/support/keyboard_input.h"
#include "tests/win32/support/mouse_input.h"
#include "tests/win32/support/program_process.h"
#include "tests/win32/support/window_probe.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"

namespace {
using namespace verbolo::win32_test;

constexpr char kApplicationTitle[] = "Verbolo英语聊天室 3.0 Beta 2";

// The main window's tab control: the one control on the form.
HWND TabControlOf(HWND form) {
  const std::vector<HWND> children = ChildrenOf(form);
  if (children.size() != 1 || ClassOf(children[0]) != WC_TABCONTROLW) return nullptr;
  return children[0];
}

std::vector<HWND> PagesOf(HWND tab_control) { return ChildrenOf(tab_control, L"VerboloTabSheet"); }

int VisiblePage(HWND tab_control) {
  const std::vector<HWND> pages = PagesOf(tab_control);
  int visible = -1;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (IsWindowVisible(pages[i])) {
      if (visible >= 0) return -2;  // more than one
      visible = static_cast<int>(i);
    }
  }
  return visible;
}

// The form's font as the program makes it: the stored one at the screen's resolution.
struct FormFont {
  FormFont() {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    font = CreateFontW(verbolo::ScaledFontHeight(verbolo::kForm1Properties.FontHeight, dpi,
                                                 verbolo::kForm1Properties.PixelsPerInch),
                       0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Wide(std::string(verbolo::kForm1Properties.FontName)).c_str());
  }
  ~FormFont() { DeleteObject(font); }
  // A caption's size on one line, trailing spaces included.
  SIZE Extent(const std::wstring& text) const {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
  }
  // A stored position at the screen's resolution, as the layout's load scales it.
  int Scaled(int stored) const {
    if (dpi == verbolo::kForm1Properties.PixelsPerInch) return stored;
    return verbolo::MulDiv(stored, Extent(L"0").cy, verbolo::kForm1Properties.TextHeight);
  }

  int dpi = 96;
  HFONT font = nullptr;
};

class ProgramWindowTest : public ::testing::Test {
 protected:
  // Ends the program through its main window's close request, and expects the one shut-down.
  void CloseAndExpectExitCodeZero(ProgramProcess& program, HWND form) {
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
  }
};

TEST_F(ProgramWindowTest, OpensAtItsStoredPlaceOwnedByTheApplicationWindow) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  EXPECT_EQ(Utf8TextOf(form), verbolo::kForm1Properties.Caption);
  RECT rect{};
  GetWindowRect(form, &rect);
  EXPECT_EQ(rect.left, verbolo::kForm1Properties.Left);
  EXPECT_EQ(rect.top, verbolo::kForm1Properties.Top);
  // The client area keeps the size the stored outer size gives it in the system's own frame;
  // the skin's frame (a title bar of 23 pixels, a border of 4 on the other sides) goes around it.
  RECT system_frame{0, 0, 0, 0};
  AdjustWindowRectEx(&system_frame,
                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME,
                     FALSE, 0);
  const int client_width = verbolo::kForm1Properties.Width - Width(system_frame);
  const int client_height = verbolo::kForm1Properties.Height - Height(system_frame);
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(Width(client), client_width);
  EXPECT_EQ(Height(client), client_height);
  // The skin's measures are for 96 pixels per inch, scaled to the screen's and rounded.
  const int dpi = FormFont().dpi;
  const auto scaled = [dpi](int logical) { return (logical * dpi + 48) / 96; };
  EXPECT_EQ(Width(rect), client_width + 2 * scaled(4));
  EXPECT_EQ(Height(rect), client_height + scaled(23) + scaled(4));
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  EXPECT_FALSE(style & WS_SYSMENU) << "the skin stands in for the system's menu and buttons";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "the caption offers no maximise button";
  EXPECT_TRUE(style & WS_THICKFRAME) << "the frame is sizeable";

  // The application window owns the form and carries the title (read back as Unicode, so it
  // reads right whatever the system's code page) and the taskbar button, at zero size.
  HWND application = GetWindow(form, GW_OWNER);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(ClassOf(application), L"VerboloApplication");
  EXPECT_EQ(Utf8TextOf(application), kApplicationTitle);
  EXPECT_TRUE(IsWindowVisible(application));
  RECT application_rect{};
  GetWindowRect(application, &application_rect);
  EXPECT_EQ(Width(application_rect), 0);
  EXPECT_EQ(Height(application_rect), 0);
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, HasTheNinePagesInOrderWithTheSecondInFront) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND tabs = TabControlOf(form);
  ASSERT_NE(tabs, nullptr) << "the form holds its tab control and nothing else";
  const std::vector<std::wstring> texts = TabTexts(tabs, program.Handle());
  const std::vector<HWND> pages = PagesOf(tabs);
  ASSERT_EQ(texts.size(), verbolo::kPageTable.size());
  ASSERT_EQ(pages.size(), verbolo::kPageTable.size());
  for (std::size_t i = 0; i < verbolo::kPageTable.size(); ++i) {
    EXPECT_EQ(Utf8(texts[i]), verbolo::kPageTable[i].caption) << "tab " << i + 1;
    EXPECT_EQ(Utf8TextOf(pages[i]), verbolo::kPageTable[i].caption) << "page " << i + 1;
  }
  EXPECT_EQ(SelectedTab(tabs), 1);
  EXPECT_EQ(VisiblePage(tabs), 1) << "only the second page shows";

  // The tab control fills the form's client area, and every page its display area.
  RECT client{}, tab_rect{};
  GetClientRect(form, &client);
  GetClientRect(tabs, &tab_rect);
  EXPECT_EQ(Width(tab_rect), Width(client));
  EXPECT_EQ(Height(tab_rect), Height(client));
  const RECT display = TabDisplayArea(tabs, program.Handle());
  EXPECT_GT(display.top, 0) << "the tabs stand above the pages";
  for (HWND page : pages) {
    const RECT page_rect = RectInParent(page);
    EXPECT_EQ(page_rect.left, display.left);
    EXPECT_EQ(page_rect.top, display.top);
    EXPECT_EQ(Width(page_rect), Width(display));
    EXPECT_EQ(Height(page_rect), Height(display));
  }
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, AboutPageShowsItsTextsAtTheirPlacesSizedToTheirCaptions) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND tabs = TabControlOf(form);
  ASSERT_NE(tabs, nullptr);
  const std::vector<HWND> pages = PagesOf(tabs);
  ASSERT_EQ(pages.size(), verbolo::kPageTable.size());
  HWND about = pages.back();
  ASSERT_EQ(Utf8TextOf(about), verbolo::kPageTable.back().caption);

  // Each parent's windows, oldest first, are its elements in the table's order.
  std::map<std::string, std::vector<HWND>> remaining;
  std::map<std::string, HWND> by_name{{std::string(verbolo::kPageTable.back().page), about}};
  const FormFont font;
  // The run that sets the display's resolution checks that the system took it.
  if (const char* set = std::getenv("VERBOLO_WINE_PIXELS_PER_INCH")) {
    ASSERT_EQ(font.dpi, std::atoi(set));
  }
  for (const verbolo::AboutElement& element : verbolo::kAboutPageTable) {
    const std::string parent(element.parent);
    ASSERT_TRUE(by_name.count(parent)) << element.name;
    if (!remaining.count(parent)) remaining[parent] = ChildrenOf(by_name[parent]);
    std::vector<HWND>& windows = remaining[parent];
    ASSERT_FALSE(windows.empty()) << "no window for " << element.name;
    HWND window = windows.front();
    windows.erase(windows.begin());
    by_name[std::string(element.name)] = window;

    const std::string caption = verbolo::AboutCaption(element);
    EXPECT_EQ(Utf8TextOf(window), caption) << element.name;
    const bool box = element.kind == verbolo::AboutElementClass::GroupBox;
    EXPECT_EQ(ClassOf(window), box ? L"Button" : L"Static") << element.name;
    EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) << element.name;

    const RECT rect = RectInParent(window);
    EXPECT_EQ(rect.left, font.Scaled(element.left)) << element.name;
    EXPECT_EQ(rect.top, font.Scaled(element.top)) << element.name;
    if (box) {
      EXPECT_EQ(Width(rect), font.Scaled(element.width)) << element.name;
      EXPECT_EQ(Height(rect), font.Scaled(element.height)) << element.name;
    } else {
      // Sized to the whole caption, trailing spaces included; a static text adds two border
      // widths of padding on each side.
      const int padding = element.kind == verbolo::AboutElementClass::StaticText
                              ? 4 * GetSystemMetrics(SM_CXBORDER)
                              : 0;
      const SIZE extent = font.Extent(Wide(caption));
      EXPECT_EQ(Width(rect), extent.cx + padding) << element.name;
      EXPECT_EQ(Height(rect), extent.cy + padding) << element.name;
      EXPECT_GT(extent.cx, font.Extent(Wide(std::string(element.text))).cx) << element.name;
    }
  }
  for (const auto& [parent, windows] : remaining) {
    EXPECT_TRUE(windows.empty()) << parent << " holds windows the table does not name";
  }
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, CtrlTabBringsTheNextPageAndWrapsAround) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND tabs = TabControlOf(form);
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(BringToFront(form));
  // The tab row, the form's first tab stop, has the keyboard focus.
  ASSERT_TRUE(WaitFor([&] { return FocusOf(form) == tabs; }, 5000));

  auto press_and_expect = [&](std::initializer_list<WORD> keys, int expected) {
    PressChord(keys);
    EXPECT_TRUE(WaitFor([&] { return SelectedTab(tabs) == expected; }, 5000))
        << "expected page " << expected + 1 << ", got " << SelectedTab(tabs) + 1;
    EXPECT_EQ(VisiblePage(tabs), expected);
  };
  press_and_expect({VK_CONTROL, VK_TAB}, 2);
  for (int page = 3; page < 9; ++page) press_and_expect({VK_CONTROL, VK_TAB}, page);
  press_and_expect({VK_CONTROL, VK_TAB}, 0);
  press_and_expect({VK_CONTROL, VK_SHIFT, VK_TAB}, 8);
  press_and_expect({VK_CONTROL, VK_SHIFT, VK_TAB}, 7);
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, StartedMaximisedOpensMaximised) {
  ProgramProcess program(SW_SHOWMAXIMIZED);
  HWND form = program.WaitForMainWindow();
  EXPECT_TRUE(IsZoomed(form));
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, StartedMinimisedShowsOnlyTheTaskbarButtonUntilRestored) {
  ProgramProcess program(SW_SHOWMINNOACTIVE);
  HWND application = program.WaitForApplicationWindow();
  ASSERT_TRUE(WaitFor([&] { return IsIconic(application) != FALSE; }, 5000));
  HWND form = FindWindowW(L"VerboloForm", nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(IsWindowVisible(form));
  // Restoring from the taskbar button brings the main window back.
  PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(form) && !IsIconic(application); }, 5000));
  CloseAndExpectExitCodeZero(program, form);
}

TEST_F(ProgramWindowTest, MinimisingTheMainWindowMinimisesTheApplication) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND application = program.WaitForApplicationWindow();
  PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form) && IsIconic(application); }, 5000))
      << "the taskbar button stays with the application window, the main window goes";
  EXPECT_FALSE(IsIconic(form));
  PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(form) && !IsIconic(application); }, 5000));
  CloseAndExpectExitCodeZero(program, form);
}

// The skin's title bar at 96 dpi: buttons 17 pixels square at y = 5, the rightmost ending 5 in
// from the right end, 2 pixels between them; the icon 16 pixels square at 9,5.
POINT CloseButtonCentre(const RECT& window) { return {window.right - 5 - 9, window.top + 5 + 8}; }
POINT MinimiseButtonCentre(const RECT& window) {
  return {window.right - 5 - 17 - 2 - 9, window.top + 5 + 8};
}

TEST_F(ProgramWindowTest, TheSkinsTitleBarHasTheIconMinimiseAndCloseWhereItsButtonsAct) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND application = program.WaitForApplicationWindow();
  ASSERT_TRUE(BringToFront(form));
  RECT rect{};
  GetWindowRect(form, &rect);
  const auto hit = [form](POINT p) {
    return SendMessageW(form, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  const POINT caption{(rect.left + rect.right) / 2, rect.top + 11};
  EXPECT_EQ(hit(CloseButtonCentre(rect)), HTCLOSE);
  EXPECT_EQ(hit(MinimiseButtonCentre(rect)), HTMINBUTTON);
  EXPECT_EQ(hit({MinimiseButtonCentre(rect).x - 19, rect.top + 13}), HTCAPTION)
      << "no maximise button: the one further left is the minimise button";
  EXPECT_EQ(hit({rect.left + 9 + 8, rect.top + 5 + 8}), HTSYSMENU) << "the icon";
  EXPECT_EQ(hit(caption), HTCAPTION);
  EXPECT_EQ(hit({rect.left + 1, (rect.top + rect.bottom) / 2}), HTLEFT);
  EXPECT_EQ(hit({rect.right - 2, rect.bottom - 2}), HTBOTTOMRIGHT);

  // A double click on the title bar changes nothing (the form has no maximise button for it to
  // give; the icon's double click, below, is the skin's own).
  LeftClickAt(caption, 2);
  EXPECT_FALSE(program.WaitForExit(500).has_value()) << "a double click on the bar closed it";
  RECT after{};
  GetWindowRect(form, &after);
  EXPECT_FALSE(IsZoomed(form));
  EXPECT_TRUE(EqualRect(&rect, &after));

  // The minimise button minimises the application, as the system's would.
  LeftClickAt(MinimiseButtonCentre(rect));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form) && IsIconic(application); }, 5000));
  PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(form) && !IsIconic(application); }, 5000));
  ASSERT_TRUE(BringToFront(form));

  // The close button ends the program as closing its main window does.
  LeftClickAt(CloseButtonCentre(rect));
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ProgramWindowTest, ADoubleClickOnTheSkinsIconEndsTheProgram) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  ASSERT_TRUE(BringToFront(form));
  RECT rect{};
  GetWindowRect(form, &rect);
  LeftClickAt({rect.left + 9 + 8, rect.top + 5 + 8}, 2);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ProgramWindowTest, AltF4EndsTheProgramWithExitCodeZero) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  ASSERT_TRUE(BringToFront(form));
  PressChord({VK_MENU, VK_F4});
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ProgramWindowTest, CloseOnTheTaskbarButtonEndsTheProgramWithExitCodeZero) {
  ProgramProcess program;
  program.WaitForMainWindow();
  // What the taskbar button's Close sends to the window that owns the button.
  PostMessageW(program.WaitForApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ProgramWindowTest, EndOfTheSessionEndsTheProgramWithExitCodeZero) {
  ProgramProcess program;
  HWND form = program.WaitForMainWindow();
  HWND application = program.WaitForApplicationWindow();
  // What the system sends every top-level window when the session ends: first the question,
  // which the program answers yes; an end that is then cancelled changes nothing.
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(application, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  SendMessageTimeoutW(application, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                      5000, &answer);
  EXPECT_FALSE(program.WaitForExit(1000).has_value()) << "a cancelled end ends nothing";
  EXPECT_TRUE(IsWindowVisible(form));
  // Then the end itself: the program shuts down from inside its handling and exits with 0.
  SendMessageTimeoutW(application, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                      5000, &answer);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ProgramWindowTest, AStartThatCannotLoadItsLayoutEndsWithTheLastChanceReport) {
  // The program's own build with its skin container cut short: the layout cannot be loaded.
  ProgramProcess program(std::nullopt, BrokenSkinProgramPath());
  HWND box = program.WaitForMessageBox();
  EXPECT_EQ(Utf8TextOf(box), "Application Error");
  HWND text = GetDlgItem(box, 0xFFFF);
  ASSERT_NE(text, nullptr);
  const std::string report = Utf8TextOf(text);
  const std::regex form(
      "Exception ESkinDataError in module verbolo_broken_skin\\.exe at [0-9A-F]{8}\\.\r\n"
      "[^\r\n]+\\.\r\n");
  EXPECT_TRUE(std::regex_match(report, form)) << report;
  EXPECT_FALSE(program.HasVisibleWindow(L"VerboloForm")) << "the loop never runs";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(1));
}

}  // namespace
