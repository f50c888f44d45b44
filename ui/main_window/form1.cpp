#include "ui/main_window/form1.h"

#include <stdexcept>
#include <string>

#include "platform/display_resolution.h"
#include "ui/appearance/skin_resource.h"
#include "ui/appearance/window_icon.h"
#include "ui/main_window/about_page.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/form_style.h"
#include "ui/main_window/page_table.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(BaseObjectType* cobject, const Glib::RefPtr<Gtk::Builder>& builder)
    : TForm(cobject, builder) {
  set_name(kLayoutRoot);
  BindPages(builder);
  ApplyWindowStyle();
  BindAboutPage();
  ApplicationEvents1 = new TApplicationEvents(this);
  ApplicationEvents1->SetName("ApplicationEvents1");
  ApplicationEvents1->OnMessage = [this](tagMSG& Msg, bool& Handled) {
    ApplicationEvents1Message(Msg, Handled);
  };
  // The skin engine is the layout's last component; it attaches the skin once loading is done.
  suiSkinEngine1 = new TsuiSkinEngine(this);
  suiSkinEngine1->SetName("suiSkinEngine1");
  suiSkinEngine1->Apply(kSuiSkinEngine1Settings);
  suiSkinEngine1->SetSkinData(BuiltInSkinContainer());
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TForm1::BindPages(const Glib::RefPtr<Gtk::Builder>& builder) {
  PageControl1 = LayoutWidget<Gtk::Notebook>("PageControl1");
  PageControl1->set_name("PageControl1");
  Gtk::EventBox** pages[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5,
                             &TabSheet6, &TabSheet7, &TabSheet8, &TabSheet9};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    const std::string name = "TabSheet" + std::to_string(i + 1);
    *pages[i] = LayoutWidget<Gtk::EventBox>(name.c_str());
    (*pages[i])->set_name(name);
  }
  TWebBrowser** panes[] = {&WebBrowser1, &WebBrowser2, &WebBrowser3, &WebBrowser4,
                           &WebBrowser5, &WebBrowser6, &WebBrowser7, &WebBrowser8};
  for (std::size_t i = 0; i < std::size(panes); ++i) {
    const std::string name = "WebBrowser" + std::to_string(i + 1);
    *panes[i] = nullptr;
    builder->get_widget_derived(name, *panes[i]);
    if (!*panes[i]) throw EResNotFound("The window layout has no component " + name);
  }
  // The layout must hold the pages in the table's order, each pane on its page.
  for (const PageRow& row : kPageTable) {
    Gtk::EventBox& page = Page(row.page);
    if (PageControl1->page_num(page) != row.position - 1) {
      throw EResNotFound("The window layout puts " + std::string(row.page) + " out of order");
    }
    if (!row.pane.empty() && Pane(row.pane).get_parent() != &page) {
      throw EResNotFound("The window layout puts " + std::string(row.pane) + " off its page");
    }
    auto* tab = Gtk::make_managed<Gtk::Label>(std::string(row.caption));
    tab->show();
    PageControl1->set_tab_label(page, *tab);
  }
  PageControl1->set_current_page(PageControl1->page_num(Page(kActivePage)));
}

void TForm1::ApplyWindowStyle() {
  const int display_ppi = DisplayPixelsPerInch(get_screen());
  font_pixel_height_ = -ScaledFontHeight(kForm1Properties.FontHeight, display_ppi,
                                         kForm1Properties.PixelsPerInch);
  style_ = InstallFormStyle(*this, kForm1Properties, font_pixel_height_);
  scale_ = LayoutScaleFor(
      display_ppi, kForm1Properties.PixelsPerInch, [this] { return MeasureDigitZeroHeight(*this); },
      kForm1Properties.TextHeight);
}

void TForm1::BindAboutPage() {
  const AboutPageElements about = BuildAboutPage(*TabSheet9, scale_);
  auto element = [&](const char* name) { return about.by_name.at(name); };
  GroupBox1 = static_cast<TGroupBox*>(element("GroupBox1"));
  GroupBox2 = static_cast<TGroupBox*>(element("GroupBox2"));
  GroupBox3 = static_cast<TGroupBox*>(element("GroupBox3"));
  StaticText1 = static_cast<TStaticText*>(element("StaticText1"));
  StaticText2 = static_cast<TStaticText*>(element("StaticText2"));
  TLabel** labels[] = {&Label2, &Label3, &Label4, &Label5, &Label6,
                       &Label7, &Label8, &Label9, &Label10};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    *labels[i] = static_cast<TLabel*>(element(("Label" + std::to_string(i + 2)).c_str()));
  }
}

Gtk::EventBox& TForm1::Page(std::string_view name) const {
  Gtk::EventBox* const pages[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5,
                                  TabSheet6, TabSheet7, TabSheet8, TabSheet9};
  for (Gtk::EventBox* page : pages) {
    if (page->get_name().raw() == name) return *page;
  }
  throw std::out_of_range("No page named " + std::string(name));
}

TWebBrowser& TForm1::Pane(std::string_view name) const {
  TWebBrowser* const panes[] = {WebBrowser1, WebBrowser2, WebBrowser3, WebBrowser4,
                                WebBrowser5, WebBrowser6, WebBrowser7, WebBrowser8};
  for (TWebBrowser* pane : panes) {
    if (pane->get_name().raw() == name) return *pane;
  }
  throw std::out_of_range("No pane named " + std::string(name));
}

void TForm1::Loaded() {
  const FormProperties& p = kForm1Properties;
  set_title(std::string(p.Caption));
  set_icon_list(WindowIcons());
  set_resizable(p.Sizeable);
  set_default_size(p.Width, p.Height);
  move(p.Left, p.Top);
}

void TForm1::on_realize() {
  TForm::on_realize();
  // Without the skin, the system frame has minimise and close but no maximise button;
  // maximising through the window manager stays possible, as the window is sizeable.
  if (get_decorated() && !kForm1Properties.HasMaximizeButton) {
    get_window()->set_decorations(Gdk::DECOR_ALL | Gdk::DECOR_MAXIMIZE);
  }
}

bool TForm1::on_key_press_event(GdkEventKey* event) {
  const bool control = event->state & GDK_CONTROL_MASK;
  const bool tab = event->keyval == GDK_KEY_Tab || event->keyval == GDK_KEY_ISO_Left_Tab ||
                   event->keyval == GDK_KEY_KP_Tab;
  Gtk::Widget* focus = get_focus();
  if (control && tab && focus && (focus == PageControl1 || focus->is_ancestor(*PageControl1))) {
    const bool backward = (event->state & GDK_SHIFT_MASK) || event->keyval == GDK_KEY_ISO_Left_Tab;
    SelectNextPage(!backward);
    return true;
  }
  return TForm::on_key_press_event(event);
}

void TForm1::SelectNextPage(bool forward) {
  const int count = PageControl1->get_n_pages();
  const int step = forward ? 1 : count - 1;
  PageControl1->set_current_page((PageControl1->get_current_page() + step) % count);
}
