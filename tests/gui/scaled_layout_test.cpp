// The main window loaded on a display of 144 pixels per inch (this test program's X server
// says so through Xft.dpi): the font grows with the display, stored positions and sizes of the
// controls inside scale by the measured height of "0" against the stored 13, and the window's
// own outer size does not scale.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/common/layout_scaling.h"
#include "tests/support/gui_session.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/form1_properties.h"

namespace {

// Height of "0" in a font of the given pixel size, measured independently of the form.
int DigitZeroHeight(Gtk::Widget& widget, int font_pixels) {
  Glib::RefPtr<Pango::Layout> layout = widget.create_pango_layout("0");
  Pango::FontDescription font(std::string(verbolo::kForm1Properties.FontName) + ", sans-serif");
  font.set_absolute_size(font_pixels * PANGO_SCALE);
  layout->set_font_description(font);
  int width = 0, height = 0;
  layout->get_pixel_size(width, height);
  return height;
}

TEST(ScaledLayout, PositionsScaleByTheMeasuredFontAndTheWindowKeepsItsSize) {
  StartApplication();
  ASSERT_EQ(Gdk::Screen::get_default()->get_resolution(), 144.0)
      << "the test's display must say 144 pixels per inch";
  MainWindowUnderTest form;
  EXPECT_EQ(form->FontPixelHeight(), 17) << "11 px at 96 dpi is 16.5, rounded, at 144";

  const int measured = DigitZeroHeight(form.Window(), form->FontPixelHeight());
  ASSERT_NE(measured, 13) << "with no difference in height nothing would scale";
  EXPECT_EQ(form->Scale().numerator, measured);
  EXPECT_EQ(form->Scale().denominator, 13);

  const std::pair<const TControl*, const char*> elements[] = {
      {form->GroupBox1, "GroupBox1"},     {form->GroupBox2, "GroupBox2"},
      {form->GroupBox3, "GroupBox3"},     {form->StaticText1, "StaticText1"},
      {form->StaticText2, "StaticText2"}, {form->Label2, "Label2"},
      {form->Label3, "Label3"},           {form->Label4, "Label4"},
      {form->Label5, "Label5"},           {form->Label6, "Label6"},
      {form->Label7, "Label7"},           {form->Label8, "Label8"},
      {form->Label9, "Label9"},           {form->Label10, "Label10"}};
  for (const auto& [control, name] : elements) {
    Gtk::Widget* widget = &verbolo::gtk::WidgetOf(*control);
    const verbolo::AboutElement& element = verbolo::AboutElementNamed(name);
    auto* parent = dynamic_cast<Gtk::Fixed*>(widget->get_parent());
    ASSERT_NE(parent, nullptr) << name;
    EXPECT_EQ(parent->child_property_x(*widget).get_value(),
              verbolo::MulDiv(element.left, measured, 13))
        << name;
    EXPECT_EQ(parent->child_property_y(*widget).get_value(),
              verbolo::MulDiv(element.top, measured, 13))
        << name;
    if (element.kind == verbolo::AboutElementClass::GroupBox) {
      int width = 0, height = 0;
      widget->get_size_request(width, height);
      EXPECT_EQ(width, verbolo::MulDiv(element.width, measured, 13)) << name;
      EXPECT_EQ(height, verbolo::MulDiv(element.height, measured, 13)) << name;
    }
  }

  int outer_width = 0, outer_height = 0;
  form.Window().get_default_size(outer_width, outer_height);
  EXPECT_EQ(outer_width, 751);
  EXPECT_EQ(outer_height, 576);
}

}  // namespace
