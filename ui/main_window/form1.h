// TForm1: the main window. Its layout holds the page control with the nine pages of the page
// table, the eight browser panes and the about page, then ApplicationEvents1.
#pragma once

#include <gtkmm.h>

#include <string_view>

#include "platform/common/application_events.h"
#include "platform/common/layout_scaling.h"
#include "platform/common/tag_msg.h"
#include "platform/form.h"
#include "platform/static_controls.h"
#include "platform/web_browser.h"
#include "ui/appearance/skin_engine.h"

class TForm1 : public TForm {
 public:
  static constexpr const char kLayoutResource[] = "/com/verbolo/Verbolo/ui/form1.ui";
  static constexpr const char kLayoutRoot[] = "Form1";

  TForm1(BaseObjectType* cobject, const Glib::RefPtr<Gtk::Builder>& builder);

  Gtk::Notebook* PageControl1;
  Gtk::EventBox *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6,
      *TabSheet7, *TabSheet8, *TabSheet9;
  TWebBrowser *WebBrowser1, *WebBrowser2, *WebBrowser3, *WebBrowser4, *WebBrowser5,
      *WebBrowser6, *WebBrowser7, *WebBrowser8;
  TGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
  TStaticText *StaticText1, *StaticText2;
  TLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  TApplicationEvents* ApplicationEvents1;
  TsuiSkinEngine* suiSkinEngine1;

  // The creation handler: opens every pane's start address.
  void FormCreate(TObject* Sender);
  // The context-click filter.
  void ApplicationEvents1Message(tagMSG& Msg, bool& Handled);

  // Components by their layout names; throw std::out_of_range for a name the layout lacks.
  Gtk::EventBox& Page(std::string_view name) const;
  TWebBrowser& Pane(std::string_view name) const;

  // The factor applied to stored positions at load (identity at 96 pixels per inch).
  const LayoutScale& Scale() const { return scale_; }
  int FontPixelHeight() const { return font_pixel_height_; }

  void Loaded() override;

 protected:
  void on_realize() override;
  bool on_key_press_event(GdkEventKey* event) override;

 private:
  void BindPages(const Glib::RefPtr<Gtk::Builder>& builder);
  void ApplyWindowStyle();
  void BindAboutPage();
  // Brings the next (or previous) page to the front, wrapping between the last and first.
  void SelectNextPage(bool forward);

  LayoutScale scale_;
  int font_pixel_height_ = 0;
  Glib::RefPtr<Gtk::CssProvider> style_;
};

extern TForm1* Form1;
