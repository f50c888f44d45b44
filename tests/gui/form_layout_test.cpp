// Loading a stored layout into a real form through the platform interface: a page table with
// one row more gives a window with one page more and its pane, which opens its address when a
// pane row more asks; and layouts that do not fit together are refused, naming the component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/browser_control_faults.h"
#include "platform/common/exceptions.h"
#include "platform/layout/layout_loader.h"
#include "tests/support/gui_session.h"
#include "ui/main_window/form1_layout.h"
#include "ui/panes/pane_table.h"
#include "ui/panes/start_up_navigation.h"

namespace {

using verbolo::ComponentClass;
using verbolo::ComponentLayout;
using verbolo::FormLayout;
using verbolo::LayoutBindings;
using verbolo::gtk::WidgetOf;

// A form class whose layout is the test's.
class LoadedForm : public TForm {
 public:
  // The base class takes the form's own name and properties from the layout, and the constructor
  // body then builds the components. When the loader refuses a layout, its exception leaves the
  // constructor, so no half-built form is left for a test to hold.
  LoadedForm(const FormLayout& layout, const LayoutBindings& bindings)
      : TForm(nullptr, layout.name, layout.properties) {
    verbolo::LoadFormLayout(*this, layout, bindings);
  }
};

class FormLayoutTest : public testing::Test {
 protected:
  void SetUp() override { StartApplication(); }
  // The observer installed by the first test refers to a local vector that is gone once the test
  // body ends. Replacing the faults with an empty set comes first, so that nothing run by the pump
  // can call into it.
  void TearDown() override {
    verbolo::InstallBrowserControlFaultsForTesting({});
    PumpFor(50);
  }
};

TEST_F(FormLayoutTest, OnePageRowAndItsPaneRowMoreMakeOnePageMoreThatOpensItsAddress) {
  // One page row and one pane row more, under names no shipped row has.
  std::vector<verbolo::PageRow> pages(verbolo::kPageTable.begin(), verbolo::kPageTable.end());
  // Positions count from 1, so the added page takes the new total as its position. With nine rows
  // in the table, count is 10 and the page's index, which counts from 0, is 9.
  const int count = static_cast<int>(pages.size()) + 1;
  pages.push_back({count, "TestSheet", "测试页", "TestBrowser"});
  std::vector<verbolo::PaneRow> panes(verbolo::kPaneTable.begin(), verbolo::kPaneTable.end());
  // The name in this row must equal the pane name in the page row above: the page row creates the
  // control, and this row only says which address that control opens.
  panes.push_back(
      {static_cast<int>(panes.size()) + 1, "TestBrowser", verbolo::Site::Product, "/test"});

  // The binding keeps a reference to this pointer and loading fills it in, so it has to be
  // declared before the bindings and outlive the load.
  TTabSheet* page_member = nullptr;
  int created = 0;
  LayoutBindings bindings;
  // Handlers are looked up by the names the layout gives, and a name without a binding is refused,
  // as the last cases of the other test show. The message handler can therefore be empty, but it
  // has to be there.
  bindings.Member("TestSheet", page_member)
      .NotifyHandler("FormCreate", [&](TObject*) { ++created; })
      .MessageHandler("ApplicationEvents1Message", [](tagMSG&, bool&) {});
  auto form = std::make_unique<LoadedForm>(
      verbolo::MainWindowLayout(pages, verbolo::kActivePage, verbolo::kAboutPageTable), bindings);

  auto* page_control = dynamic_cast<TPageControl*>(form->FindComponent("PageControl1"));
  ASSERT_NE(page_control, nullptr);
  ASSERT_EQ(page_control->PageCount(), count);
  Gtk::Notebook& tabs = WidgetOf(*page_control);
  ASSERT_EQ(tabs.get_n_pages(), count);
  for (const verbolo::PageRow& row : pages) {
    // Rows count positions from 1 and the notebook counts pages from 0, so position 10 is page 9.
    Gtk::Widget* page = tabs.get_nth_page(row.position - 1);
    EXPECT_EQ(page->get_name(), std::string(row.page));
    EXPECT_EQ(tabs.get_tab_label_text(*page), std::string(row.caption));
  }
  ASSERT_NE(page_member, nullptr) << "the member that names the page is bound";
  EXPECT_EQ(page_member->PageIndex(), count - 1);
  auto* pane = dynamic_cast<TWebBrowser*>(form->FindComponent("TestBrowser"));
  ASSERT_NE(pane, nullptr);
  // The parent is checked twice, once among the components and once among the GTK widgets, because
  // the two trees are separate and both must place the pane on the new page.
  EXPECT_EQ(pane->Parent(), page_member);
  EXPECT_EQ(WidgetOf(*pane).get_parent(), &WidgetOf(*page_member));
  EXPECT_EQ(page_control->ActivePage(), form->FindComponent(verbolo::kActivePage));
  // The about page keeps its controls; the new page does not take them.
  auto* box = dynamic_cast<TGroupBox*>(form->FindComponent("GroupBox1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Parent(), form->FindComponent("TabSheet9"));
  ASSERT_TRUE(static_cast<bool>(form->OnCreate));
  // Loading only stores the handler; the test calls it by hand. A count of exactly 1 afterwards
  // also shows that loading did not call it.
  form->OnCreate(form.get());
  EXPECT_EQ(created, 1) << "OnCreate is the handler the layout names";

  std::vector<std::pair<std::string, std::string>> asked;
  verbolo::BrowserControlFaults observer;
  // The observer copies both views into strings, since they need not outlive the call. The empty
  // optional it returns means that no failure is injected.
  observer.navigate = [&](std::string_view name, std::string_view url) {
    asked.emplace_back(name, url);
    return std::optional<verbolo::NavigateFailure>();
  };
  verbolo::InstallBrowserControlFaultsForTesting(observer);
  // The navigation code knows panes only by name and gets each control through this callback. The
  // cast to a reference throws if the named component is of another class.
  verbolo::OpenStartAddresses(panes, [&](std::string_view name) -> TWebBrowser& {
    return dynamic_cast<TWebBrowser&>(*form->FindComponent(name));
  });
  ASSERT_EQ(asked.size(), panes.size());
  EXPECT_EQ(asked.back().first, "TestBrowser");
  EXPECT_EQ(asked.back().second, "http://www.verbolo.com/test");
}

// A small layout of one page with a box and a label on it, to be spoilt one way per case.
FormLayout SmallLayout() {
  // Starting from the real form's layout keeps its other form properties; only the name, the
  // creation handler and the components are replaced. The handler name is cleared because the
  // bindings used with this layout supply none, and an unbound name is refused.
  FormLayout layout = verbolo::Form1Layout();
  layout.name = "SmallForm";
  layout.on_create.clear();
  // The cases below spoil components by index: 0 is Pages, 1 Page1, 2 Box, 3 Text and 4 Events.
  // Changing the order here changes what they spoil. Each parent also has to stand before its
  // children.
  layout.components = {
      {.kind = ComponentClass::PageControl,
       .name = "Pages",
       .parent = "SmallForm",
       .active_page = "Page1"},
      {.kind = ComponentClass::TabSheet, .name = "Page1", .parent = "Pages", .caption = "一"},
      {.kind = ComponentClass::GroupBox,
       .name = "Box",
       .parent = "Page1",
       .bounds = verbolo::StoredBounds{8, 8, 200, 100},
       .caption = "框"},
      {.kind = ComponentClass::Label,
       .name = "Text",
       .parent = "Box",
       .bounds = verbolo::StoredBounds{16, 32, 50, 13},
       .caption = "字"},
      {.kind = ComponentClass::ApplicationEvents, .name = "Events"},
  };
  return layout;
}

TEST_F(FormLayoutTest, ALayoutThatDoesNotFitTogetherIsRefusedNamingTheComponent) {
  {
    // This load is the control for the cases below: as the unspoilt layout is accepted, each
    // refusal must come from the one change its case makes.
    TLabel* text = nullptr;
    LayoutBindings bindings;
    bindings.Member("Text", text);
    LoadedForm fits(SmallLayout(), bindings);
    ASSERT_NE(text, nullptr) << "the unspoilt layout loads";
    EXPECT_EQ(text->Caption(), "字");
    EXPECT_EQ(text->Parent(), fits.FindComponent("Box"));
  }

  // These are bound by reference inside the cases, so they are declared ahead of the table and
  // live through the loop. The second is a group box pointer on purpose: binding it to the label
  // Text gives the class mismatch.
  TLabel* label_member = nullptr;
  TGroupBox* box_member = nullptr;
  // Each case changes a fresh layout or its bindings, and the refusal must contain the given name.
  // That name is the one at fault, which may be a missing parent or handler rather than a
  // component that exists.
  struct Case {
    const char* what;
    std::function<void(FormLayout&, LayoutBindings&)> spoil;
    std::string named;  // in the message
  };
  const Case cases[] = {
      {"a parent listed after its control",
       [](FormLayout& l, LayoutBindings&) { std::swap(l.components[2], l.components[3]); }, "Text"},
      {"a parent that is not there",
       [](FormLayout& l, LayoutBindings&) { l.components[3].parent = "Nowhere"; }, "Nowhere"},
      {"a parent that holds no controls",
       [](FormLayout& l, LayoutBindings&) {
         // The label is appended at the end, after Text, so its parent is already known. The
         // refusal is then about a label being unable to hold controls, not about the order.
         l.components.push_back({.kind = ComponentClass::Label,
                                 .name = "Inner",
                                 .parent = "Text",
                                 .bounds = verbolo::StoredBounds{0, 0, 1, 1}});
       },
       "Inner"},
      {"a page outside a page control",
       [](FormLayout& l, LayoutBindings&) {
         // Box stands earlier in the list and can hold controls, as it does Text, so the only
         // thing wrong here is that it is not a page control.
         l.components.push_back(
             {.kind = ComponentClass::TabSheet, .name = "Page2", .parent = "Box"});
       },
       "Page2"},
      {"a name given twice", [](FormLayout& l, LayoutBindings&) { l.components[3].name = "Box"; },
       "Box"},
      {"a property the class does not have",
       [](FormLayout& l, LayoutBindings&) { l.components[1].bounds = verbolo::StoredBounds{}; },
       "Page1"},
      {"a control that stands nowhere",
       [](FormLayout& l, LayoutBindings&) { l.components[2].parent.clear(); }, "Box"},
      {"an active page of another control",
       [](FormLayout& l, LayoutBindings&) { l.components[0].active_page = "Box"; }, "Pages"},
      {"a member whose component is missing",
       [&](FormLayout&, LayoutBindings& b) { b.Member("NoSuchLabel", label_member); },
       "NoSuchLabel"},
      {"a member of another class",
       [&](FormLayout&, LayoutBindings& b) { b.Member("Text", box_member); }, "Text"},
      {"an OnMessage handler the form class does not have",
       [](FormLayout& l, LayoutBindings&) { l.components[4].on_message = "EventsMessage"; },
       "EventsMessage"},
      {"an OnCreate handler the form class does not have",
       [](FormLayout& l, LayoutBindings&) { l.on_create = "FormCreate"; }, "FormCreate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormLayout layout = SmallLayout();
    LayoutBindings bindings;
    c.spoil(layout, bindings);
    // Only the refusal type is caught; another exception would escape and fail the test. A layout
    // that loads after all is recorded as a non-fatal failure, so the remaining cases still run.
    try {
      LoadedForm form(layout, bindings);
      ADD_FAILURE() << "loaded";
    } catch (const EResNotFound& e) {
      EXPECT_NE(e.Message().find(c.named), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
