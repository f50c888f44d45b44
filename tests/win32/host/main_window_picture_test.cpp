// The Linux program's main window on the about page against verbolo.exe's: the Windows side
// (main_window_shot.cpp, under Wine) has written its window's picture to the bitmap file named
// by VERBOLO_WINDOWS_PICTURE; this starts the Linux program on the test's own X server, brings
// the same page to the front with the same keys, reads its window off the screen, and compares
// the two outside the places where either draws text, whose glyphs come from other fonts.
// The Linux picture, the difference and the text zones are written to VERBOLO_PICTURE_FOLDER
// when they differ too much.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/common/skin/skin_data.h"
#include "platform/gtk/skin/skin_look.h"
#include "tests/support/process_tools.h"
#include "tests/support/program_under_test.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/test_environment.h"
#include "tests/win32/host/picture_difference.h"
#include "tests/win32/host/text_zones.h"
#include "tests/win32/host/window_picture.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"
// Xlib comes last: its macros clash with names in the headers above.
#include "tests/support/x11_client.h"

namespace {

using namespace verbolo::picture;

// A pixel differs when one of its channels differs by more than this.
constexpr int kTolerance = 24;
// The largest share of the pixels outside the text that may differ. Measured with the same
// system colours on both sides: 0.08 to 0.14 %, the edges of tabs that stand a few pixels apart
// because a tab is as wide as its caption in each system's font (how many differ depends on
// where the edges fall). A border line in another colour differs by 0.6 %, the group boxes' top
// lines one row apart by 1 %, the tab row 2 pixels lower by 0.6 %, a picture without the skin's
// frame by 5.6 %.
constexpr double kLargestShare = 0.003;

std::string Required(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

// The window's picture once two reads a while apart show the same.
Picture StillPicture(X11Client& x11, Window window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  ScreenRect r = x11.Geometry(window);
  Picture last = ReadScreen(x11.Raw(), r.x, r.y, r.width, r.height);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    r = x11.Geometry(window);
    Picture now = ReadScreen(x11.Raw(), r.x, r.y, r.width, r.height);
    if (now == last) return now;
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("The main window's picture did not come to rest");
    }
    last = std::move(now);
  }
}

const TextZone* Named(const std::vector<TextZone>& zones, const std::string& name) {
  for (const TextZone& zone : zones) {
    if (zone.element == name) return &zone;
  }
  return nullptr;
}

std::string RectText(const verbolo::skin::Rect& r) {
  return std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height);
}

std::string ZonesText(const std::vector<TextZone>& zones) {
  std::string text;
  for (const TextZone& zone : zones) text += "\n  " + zone.element + " at " + RectText(zone.rect);
  return text;
}

// The names every picture of the about page must show text for.
std::vector<std::string> ExpectedZones() {
  std::vector<std::string> names{"caption"};
  for (std::size_t tab = 1; tab <= verbolo::kPageTable.size(); ++tab) {
    names.push_back("tab " + std::to_string(tab));
  }
  for (const verbolo::AboutElement& element : verbolo::kAboutPageTable) {
    names.emplace_back(element.name);
  }
  return names;
}

// Reads the Windows side's system colours (a line "index red green blue" each) and writes a
// user style sheet that gives the theme's stand-in for each the same colour.
void WriteSystemColorsStyleSheet(const std::string& colors_file, const std::string& sheet_file) {
  std::ifstream in(colors_file);
  if (!in) throw std::runtime_error("Cannot read the Windows program's colours in " + colors_file);
  std::map<int, std::string> colors;
  int index = 0, red = 0, green = 0, blue = 0;
  while (in >> index >> red >> green >> blue) {
    colors[index] = "rgb(" + std::to_string(red) + "," + std::to_string(green) + "," +
                    std::to_string(blue) + ")";
  }
  std::ofstream out(sheet_file);
  std::set<std::string> defined;
  for (const verbolo::gtk::ThemeColorSource& source : verbolo::gtk::kThemeSystemColors) {
    const auto color = colors.find(source.index);
    if (color == colors.end()) {
      throw std::runtime_error(colors_file + " has no system colour " + std::to_string(source.index));
    }
    // A name standing in for two system colours takes the first's.
    if (!defined.insert(source.theme_color).second) continue;
    out << "@define-color " << source.theme_color << " " << color->second << ";\n";
  }
  if (!out.flush()) throw std::runtime_error("Cannot write " + sheet_file);
}

TEST(MainWindowPicture, TheAboutPageShowsWhatTheWindowsProgramShowsOutsideTheTexts) {
  const std::string folder = Required("VERBOLO_PICTURE_FOLDER");
  const Picture windows = ReadBitmapFile(Required("VERBOLO_WINDOWS_PICTURE"));
  const std::string container = ReadFile(VERBOLO_SKIN_FILE);
  const verbolo::SkinData skin(std::span(reinterpret_cast<const uint8_t*>(container.data()),
                                         container.size()));
  const MainWindowText text(skin);

  // The Linux program draws with the Windows program's system colours: its theme's colours that
  // stand in for them are defined so in its user's style sheet.
  TemporaryDirectory config("verbolo-picture-config");
  WriteSystemColorsStyleSheet(Required("VERBOLO_WINDOWS_PICTURE") + ".colors",
                              config.Sub("gtk-3.0") + "/gtk.css");
  ProgramUnderTest program({{"XDG_CONFIG_HOME", config.Path()}});
  X11Client x11(TestEnvironment::Get().Display());
  const auto window = x11.FindWindow(std::string(verbolo::kForm1Properties.Caption), 30000);
  ASSERT_TRUE(window) << "no main window; stderr: " << program.Stderr();
  StillPicture(x11, *window);
  // The keyboard to the window, as a window manager gives it to a new window; the pointer then
  // away from it, where it makes nothing hot.
  XSetInputFocus(x11.Raw(), *window, RevertToParent, CurrentTime);
  x11.Sync();
  // The page in front at start is the second: back twice, round the row's start, is the last.
  x11.Key("ctrl+shift+Tab");
  x11.Key("ctrl+shift+Tab");
  x11.MovePointer(0, 0);
  const Picture linux = StillPicture(x11, *window);

  const std::string windows_file = Required("VERBOLO_WINDOWS_PICTURE");
  const std::string linux_file = folder + "/linux.bmp", difference_file = folder + "/difference.bmp",
                    zones_file = folder + "/text-zones.bmp";
  auto save_pictures = [&](const Comparison* comparison) {
    WriteBitmapFile(linux_file, linux);
    std::string written = linux_file + " and " + windows_file;
    if (comparison) {
      WriteBitmapFile(difference_file, comparison->difference);
      WriteBitmapFile(zones_file, comparison->zones);
      written += ", the difference (red: differing, blue: text left out) in " + difference_file +
                 " and the text zones in " + zones_file;
    }
    return "The pictures are in " + written;
  };

  // The Linux program wears the skin: its picture shows the page frame and every text of the
  // about page where the tables put them, or the page is not in front.
  const auto origin = text.PageOrigin(linux);
  ASSERT_TRUE(origin) << "no page frame in the Linux program's window. " << save_pictures(nullptr);
  const std::vector<TextZone> linux_zones = text.Zones(linux, *origin);
  for (const std::string& name : ExpectedZones()) {
    ASSERT_TRUE(Named(linux_zones, name))
        << "no text of " << name << " in the Linux program's window: is the about page in front? "
        << "Text found:" << ZonesText(linux_zones) << "\n" << save_pictures(nullptr);
  }
  ASSERT_EQ(linux_zones.size(), ExpectedZones().size())
      << "the Linux program's tab row shows more tab captions than the page table has: "
      << ZonesText(linux_zones) << "\n" << save_pictures(nullptr);

  // The Windows program's texts, where its picture shows them. A zone much larger than the
  // Linux one is no text but something else unlike the skin, and is compared, not left out.
  std::vector<verbolo::skin::Rect> left_out;
  for (const TextZone& zone : linux_zones) left_out.push_back(zone.rect);
  std::ostringstream notes;
  const auto windows_origin = text.PageOrigin(windows);
  if (!windows_origin) notes << "no page frame in the Windows program's window; ";
  for (const TextZone& zone : text.Zones(windows, windows_origin.value_or(*origin))) {
    const TextZone* linux_zone = Named(linux_zones, zone.element);
    if (!linux_zone) continue;
    const auto& l = linux_zone->rect;
    if (zone.rect.width <= l.width * 3 / 2 + 8 && zone.rect.height <= l.height * 3 / 2 + 4) {
      left_out.push_back(zone.rect);
    } else {
      notes << zone.element << "'s ink in the Windows picture (" << RectText(zone.rect)
            << ") is not taken for text; ";
    }
  }

  const Comparison comparison = Compare(linux, windows, left_out, kTolerance);
  std::ostringstream regions;
  for (std::size_t i = 0; i < comparison.regions.size() && i < 6; ++i) {
    regions << "\n  " << Describe(comparison.regions[i]) << " (Linux against Windows)";
  }
  std::cout << "Outside the text " << comparison.differing << " of " << comparison.counted
            << " pixels differ: " << comparison.Share() * 100 << " %; " << notes.str()
            << "the largest places:" << regions.str() << "\nThe text in the Linux picture:"
            << ZonesText(linux_zones) << std::endl;

  const bool same_size = linux.width == windows.width && linux.height == windows.height;
  const bool alike = comparison.Share() <= kLargestShare;
  EXPECT_TRUE(same_size) << "The Windows program's window is " << windows.width << " x "
                         << windows.height << ", the Linux program's " << linux.width << " x "
                         << linux.height << ": " << windows.width - linux.width << " wider and "
                         << windows.height - linux.height << " higher";
  EXPECT_TRUE(alike) << comparison.Share() * 100 << " % of the pixels outside the text differ by "
                     << "more than " << kTolerance << " in a channel, more than "
                     << kLargestShare * 100 << " %. The largest places:" << regions.str();
  if (!same_size || !alike) std::cout << save_pictures(&comparison) << std::endl;
}

}  // namespace
