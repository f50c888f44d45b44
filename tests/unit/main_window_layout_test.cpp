// The main window's stored layout as its tables make it, without a display: the components in
// creation order with their parents and properties, what one more page row makes of it, and
// about rows that stand nowhere.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/skin_resource.h"
#include "ui/main_window/form1_layout.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/form1_skin_settings.h"

namespace {

using verbolo::ComponentClass;
using verbolo::ComponentLayout;
using verbolo::FormLayout;

// Where each component stands in the creation order; fails on a name given twice.
std::map<std::string, std::size_t> CreationIndex(const FormLayout& layout) {
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < layout.components.size(); ++i) {
    EXPECT_TRUE(index.emplace(layout.components[i].name, i).second)
        << layout.components[i].name << " is named twice";
  }
  return index;
}

ComponentClass ClassOf(verbolo::AboutElementClass kind) {
  switch (kind) {
    case verbolo::AboutElementClass::Label:
      return ComponentClass::Label;
    case verbolo::AboutElementClass::StaticText:
      return ComponentClass::StaticText;
    case verbolo::AboutElementClass::GroupBox:
      return ComponentClass::GroupBox;
  }
  return ComponentClass::Label;
}

// Checks the layout against the tables it was made from: the page control first, each page in
// the table's order followed by its pane and then the about rows that stand on it, depth
// first; ApplicationEvents1 and the skin engine last.
void ExpectLayoutOfTables(const FormLayout& layout, std::span<const verbolo::PageRow> pages,
                          std::string_view active_page,
                          std::span<const verbolo::AboutElement> about) {
  const std::vector<ComponentLayout>& components = layout.components;
  std::size_t panes = 0;
  for (const verbolo::PageRow& page : pages) panes += page.pane.empty() ? 0 : 1;
  ASSERT_EQ(components.size(), 1 + pages.size() + panes + about.size() + 2);
  const std::map<std::string, std::size_t> index = CreationIndex(layout);

  const ComponentLayout& page_control = components.front();
  EXPECT_EQ(page_control.kind, ComponentClass::PageControl);
  EXPECT_EQ(page_control.name, "PageControl1");
  EXPECT_EQ(page_control.parent, layout.name);
  EXPECT_FALSE(page_control.bounds) << "it fills the window";
  EXPECT_EQ(page_control.active_page, active_page);

  std::size_t previous_page = 0;
  for (const verbolo::PageRow& row : pages) {
    const std::size_t at = index.at(std::string(row.page));
    EXPECT_GT(at, previous_page) << row.page << " keeps its place in the page order";
    previous_page = at;
    EXPECT_EQ(components[at].kind, ComponentClass::TabSheet);
    EXPECT_EQ(components[at].parent, "PageControl1");
    EXPECT_EQ(components[at].caption, row.caption);
    if (!row.pane.empty()) {
      ASSERT_LT(at + 1, components.size());
      const ComponentLayout& pane = components[at + 1];
      EXPECT_EQ(pane.name, row.pane) << "the pane comes right after its page";
      EXPECT_EQ(pane.kind, ComponentClass::WebBrowser);
      EXPECT_EQ(pane.parent, row.page);
      EXPECT_FALSE(pane.bounds) << "it fills its page";
    }
  }

  for (const verbolo::AboutElement& element : about) {
    const std::size_t at = index.at(std::string(element.name));
    const ComponentLayout& control = components[at];
    EXPECT_EQ(control.kind, ClassOf(element.kind)) << element.name;
    EXPECT_EQ(control.parent, element.parent) << element.name;
    EXPECT_LT(index.at(control.parent), at) << element.name << " comes after its parent";
    ASSERT_TRUE(control.bounds) << element.name;
    EXPECT_EQ(control.bounds->left, element.left) << element.name;
    EXPECT_EQ(control.bounds->top, element.top) << element.name;
    EXPECT_EQ(control.bounds->width, element.width) << element.name;
    EXPECT_EQ(control.bounds->height, element.height) << element.name;
    EXPECT_EQ(control.caption, verbolo::AboutCaption(element)) << element.name;
    // Depth first: between its page and the next component that stands in the page control.
    for (std::size_t i = index.at(control.parent) + 1; i < at; ++i) {
      EXPECT_NE(components[i].parent, "PageControl1") << element.name << " after another page";
    }
  }

  const ComponentLayout& events = components[components.size() - 2];
  EXPECT_EQ(events.kind, ComponentClass::ApplicationEvents);
  EXPECT_EQ(events.name, "ApplicationEvents1");
  EXPECT_TRUE(events.parent.empty());
  EXPECT_EQ(events.on_message, "ApplicationEvents1Message");
  const ComponentLayout& engine = components.back();
  EXPECT_EQ(engine.kind, ComponentClass::SkinEngine);
  EXPECT_EQ(engine.name, "suiSkinEngine1");
  ASSERT_TRUE(engine.skin_settings);
  EXPECT_EQ(engine.skin_settings->SkinFile, verbolo::kSuiSkinEngine1Settings.SkinFile);
  EXPECT_EQ(engine.skin_data, &verbolo::BuiltInSkinContainer);
}

TEST(MainWindowLayout, IsMadeFromThePageAndAboutTablesInCreationOrder) {
  const FormLayout& layout = verbolo::Form1Layout();
  EXPECT_EQ(layout.name, "Form1");
  EXPECT_EQ(layout.properties.Caption, verbolo::kForm1Properties.Caption);
  EXPECT_EQ(layout.properties.Width, verbolo::kForm1Properties.Width);
  EXPECT_EQ(layout.on_create, "FormCreate");
  ExpectLayoutOfTables(layout, verbolo::kPageTable, verbolo::kActivePage, verbolo::kAboutPageTable);
  EXPECT_EQ(&verbolo::Form1Layout(), &layout) << "made once";
}

TEST(MainWindowLayout, OnePageRowMoreIsOnePageMoreWithItsPaneAndNothingElseChanges) {
  const FormLayout& shipped = verbolo::Form1Layout();
  struct Case {
    const char* what;
    std::size_t insert_at;  // page-table index the new row goes to
    verbolo::PageRow row;
  };
  // Names no shipped row has; positions are not what the layout goes by.
  const int after_last = static_cast<int>(verbolo::kPageTable.size()) + 1;
  const Case cases[] = {
      {"a browser page at the end",
       verbolo::kPageTable.size(),
       {after_last, "TestSheet", "测试页", "TestBrowser"}},
      {"a page without a pane in third place", 2, {3, "TestSheet", "测试页", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<verbolo::PageRow> pages(verbolo::kPageTable.begin(), verbolo::kPageTable.end());
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(c.insert_at), c.row);
    const FormLayout layout =
        verbolo::MainWindowLayout(pages, verbolo::kActivePage, verbolo::kAboutPageTable);
    ExpectLayoutOfTables(layout, pages, verbolo::kActivePage, verbolo::kAboutPageTable);
    // The shipped components keep their order and properties around the new ones.
    std::vector<std::string> others;
    for (const ComponentLayout& component : layout.components) {
      if (component.name != c.row.page && component.name != c.row.pane) {
        others.push_back(component.name);
      }
    }
    ASSERT_EQ(others.size(), shipped.components.size());
    for (std::size_t i = 0; i < others.size(); ++i) {
      EXPECT_EQ(others[i], shipped.components[i].name);
    }
  }
}

TEST(MainWindowLayout, AnAboutRowThatStandsOnNoPageNorEarlierRowIsRefusedByName) {
  const verbolo::AboutElement orphan{
      "TestLabel", verbolo::AboutElementClass::Label, "GroupBox7", 16, 32, 100, 13, -1, "孤儿", 0};
  // A row before the box it stands in: the box is not made yet when the row's turn comes.
  const verbolo::AboutElement early{
      "TestLabel", verbolo::AboutElementClass::Label, "GroupBox1", 16, 80, 100, 13, -1, "太早", 0};
  for (const auto& [element, first] : {std::pair{orphan, false}, std::pair{early, true}}) {
    std::vector<verbolo::AboutElement> about(verbolo::kAboutPageTable.begin(),
                                             verbolo::kAboutPageTable.end());
    if (first) {
      about.insert(about.begin(), element);
    } else {
      about.push_back(element);
    }
    try {
      verbolo::MainWindowLayout(verbolo::kPageTable, verbolo::kActivePage, about);
      ADD_FAILURE() << element.parent << ": no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("TestLabel"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(element.parent), std::string::npos) << e.what();
    }
  }
}

}  // namespace
