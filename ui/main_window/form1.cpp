#include "ui/main_window/form1.h"

#include <stdexcept>
#include <string>

#include "platform/skin_resource.h"
#include "ui/main_window/about_page.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/form1_skin_settings.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/context_click_filter.h"
#include "ui/panes/pane_table.h"
#include "ui/panes/start_up_navigation.h"

TForm1* Form1 = nullptr;

namespace {
// The component of that name and class that the form owns; Error, saying what is missing,
// when it has none.
template <class T, class Error = std::logic_error>
T& Required(const TComponent& form, std::string_view name, const char* missing) {
  if (auto* component = dynamic_cast<T*>(form.FindComponent(name))) return *component;
  throw Error(missing + std::string(name));
}

template <class T>
T& Bound(const TComponent& form, const std::string& name) {
  return Required<T>(form, name, "The window layout has no component ");
}
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "Form1", kForm1Properties) {
  CreatePages();
  CreateAboutPage(*this, Page("TabSheet9"), Scale());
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
  BindComponents();
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TForm1::CreatePages() {
  PageControl1 = new TPageControl(this, this);
  PageControl1->SetName("PageControl1");
  // The pages in the table's order, each with its pane.
  for (const PageRow& row : kPageTable) {
    auto* page = new TTabSheet(this, PageControl1);
    page->SetName(std::string(row.page));
    page->SetCaption(std::string(row.caption));
    if (!row.pane.empty()) {
      auto* pane = new TWebBrowser(this, page);
      pane->SetName(std::string(row.pane));
    }
  }
  PageControl1->SetActivePage(&Page(kActivePage));
}

void TForm1::BindComponents() {
  TTabSheet** pages[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5,
                         &TabSheet6, &TabSheet7, &TabSheet8, &TabSheet9};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    *pages[i] = &Bound<TTabSheet>(*this, "TabSheet" + std::to_string(i + 1));
  }
  TWebBrowser** panes[] = {&WebBrowser1, &WebBrowser2, &WebBrowser3, &WebBrowser4,
                           &WebBrowser5, &WebBrowser6, &WebBrowser7, &WebBrowser8};
  for (std::size_t i = 0; i < std::size(panes); ++i) {
    *panes[i] = &Bound<TWebBrowser>(*this, "WebBrowser" + std::to_string(i + 1));
  }
  TGroupBox** boxes[] = {&GroupBox1, &GroupBox2, &GroupBox3};
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    *boxes[i] = &Bound<TGroupBox>(*this, "GroupBox" + std::to_string(i + 1));
  }
  StaticText1 = &Bound<TStaticText>(*this, "StaticText1");
  StaticText2 = &Bound<TStaticText>(*this, "StaticText2");
  TLabel** labels[] = {&Label2, &Label3, &Label4, &Label5, &Label6,
                       &Label7, &Label8, &Label9, &Label10};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    *labels[i] = &Bound<TLabel>(*this, "Label" + std::to_string(i + 2));
  }
}

TTabSheet& TForm1::Page(std::string_view name) const {
  return Required<TTabSheet, std::out_of_range>(*this, name, "No page named ");
}

TWebBrowser& TForm1::Pane(std::string_view name) const {
  return Required<TWebBrowser, std::out_of_range>(*this, name, "No pane named ");
}

void TForm1::FormCreate(TObject*) {
  verbolo::OpenStartAddresses(kPaneTable, [this](std::string_view name) -> TWebBrowser& {
    return Pane(name);
  });
}

void TForm1::ApplicationEvents1Message(tagMSG& Msg, bool& Handled) {
  if (verbolo::IsContextClickInside(*WebBrowser1, Msg)) Handled = true;
}
