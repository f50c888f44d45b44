// The program's fixed tables and texts: pages, panes with their addresses, and the titles.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/application_title.h"
#include "platform/text_encoding.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {

// The tables are read, not counted: a page or pane added to them keeps these tests green as
// long as the shipped rows stay as they are and the tables still fit together.

// The first of the expected names, in their order, that the table's rows do not hold in that
// order among whatever else they hold; empty when it holds them all.
template <class Row, class Name>
std::string FirstMissingInOrder(const auto& table, Name name_of,
                                const std::vector<std::string>& expected) {
  std::size_t next = 0;
  for (const Row& row : table) {
    if (next < expected.size() && name_of(row) == expected[next]) ++next;
  }
  return next < expected.size() ? expected[next] : "";
}

TEST(PaneTable, OpensTheFixedAddressesInPaneOrder) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"WebBrowser1", "http://quorril.com/m"},
      {"WebBrowser2", "http://www.verbolo.com/verbolo/"},
      {"WebBrowser3", "http://www.verbolo.com/wap/index-wap2.php?cat=65"},
      {"WebBrowser4", "http://www.verbolo.com/verbolo/music30.html"},
      {"WebBrowser5", "http://www.verbolo.com/verbolo/radio.html"},
      {"WebBrowser6", "http://www.verbolo.com/wap/index-wap2.php?p=84"},
      {"WebBrowser7", "http://www.verbolo.com/wap/index-wap2.php?p=851"},
      {"WebBrowser8", "http://www.verbolo.com/wap/index-wap2.php?p=557"},
  };
  std::vector<std::string> names;
  for (const auto& [pane, address] : expected) names.push_back(pane);
  EXPECT_EQ(FirstMissingInOrder<verbolo::PaneRow>(
                verbolo::kPaneTable, [](const verbolo::PaneRow& r) { return r.pane; }, names),
            "")
      << "the shipped panes open in this order";
  for (std::size_t i = 0; i < verbolo::kPaneTable.size(); ++i) {
    EXPECT_EQ(verbolo::kPaneTable[i].order, static_cast<int>(i + 1)) << verbolo::kPaneTable[i].pane;
    const std::string text = verbolo::PaneAddressText(verbolo::kPaneTable[i]);
    EXPECT_EQ(verbolo::PaneAddress(verbolo::kPaneTable[i]),
              std::u16string(text.begin(), text.end()));
    for (const auto& [pane, address] : expected) {
      if (verbolo::kPaneTable[i].pane == pane) {
        EXPECT_EQ(text, address) << pane;
      }
    }
  }
}

TEST(PaneTable, SitsOnThePagesOfThePageTable) {
  // Pane order follows the pane names, so page 7's pane is asked before page 6's.
  const std::map<std::string_view, int> page_position_of_pane = {
      {"WebBrowser1", 1}, {"WebBrowser2", 2}, {"WebBrowser3", 3}, {"WebBrowser4", 4},
      {"WebBrowser5", 5}, {"WebBrowser6", 7}, {"WebBrowser7", 6}, {"WebBrowser8", 8}};
  std::set<std::string_view> panes_with_a_row;
  for (const verbolo::PaneRow& row : verbolo::kPaneTable) {
    EXPECT_TRUE(panes_with_a_row.insert(row.pane).second) << row.pane << " has two rows";
    // A pane row whose pane no page holds would make the creation handler fail.
    ASSERT_NO_THROW(verbolo::PageOfPane(row.pane)) << row.pane;
    if (page_position_of_pane.contains(row.pane)) {
      EXPECT_EQ(verbolo::PageOfPane(row.pane).position, page_position_of_pane.at(row.pane))
          << row.pane;
    }
  }
  for (const verbolo::PageRow& page : verbolo::kPageTable) {
    if (!page.pane.empty()) {
      EXPECT_TRUE(panes_with_a_row.contains(page.pane))
          << page.page << "'s pane " << page.pane << " has no row, so it would open nothing";
    }
  }
  EXPECT_THROW(verbolo::PageOfPane("NoSuchPane"), std::out_of_range);
  EXPECT_THROW(verbolo::PageOfPane(""), std::out_of_range);
}

TEST(PageTable, HoldsTheShippedPagesWithTheirCaptionsAndTheSecondInFront) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TabSheet1", "Quorril!社区"}, {"TabSheet2", "英语聊天室"},   {"TabSheet4", "看电影学英语"},
      {"TabSheet5", "听音乐学英语"}, {"TabSheet6", "听收音学英语"}, {"TabSheet7", "英语自习室"},
      {"TabSheet8", "翻译工具"},     {"TabSheet3", "推荐资料"},     {"TabSheet9", "软件说明"}};
  std::vector<std::string> names;
  for (const auto& [page, caption] : expected) names.push_back(page);
  EXPECT_EQ(FirstMissingInOrder<verbolo::PageRow>(
                verbolo::kPageTable, [](const verbolo::PageRow& r) { return r.page; }, names),
            "")
      << "the shipped pages stand in this order";
  std::set<std::string_view> pages, panes;
  for (std::size_t i = 0; i < verbolo::kPageTable.size(); ++i) {
    const verbolo::PageRow& row = verbolo::kPageTable[i];
    EXPECT_EQ(row.position, static_cast<int>(i + 1)) << row.page;
    EXPECT_TRUE(pages.insert(row.page).second) << row.page << " has two rows";
    if (!row.pane.empty()) {
      EXPECT_TRUE(panes.insert(row.pane).second) << row.pane << " twice";
    }
    for (const auto& [page, caption] : expected) {
      if (row.page == page) {
        EXPECT_EQ(row.caption, caption) << page;
      }
    }
    if (row.page == "TabSheet9") {
      EXPECT_TRUE(row.pane.empty()) << "the about page has no pane";
    }
  }
  EXPECT_TRUE(pages.contains(verbolo::kActivePage));
  EXPECT_EQ(verbolo::kActivePage, "TabSheet2");
}

TEST(Titles, ApplicationTitleIsStoredInGbkAndDecodesExactly) {
  EXPECT_EQ(app_title::kGbk.size(), 28u);
  EXPECT_EQ(verbolo::DecodeGbk(app_title::kGbk), "Verbolo英语聊天室 3.0 Beta 2");
  EXPECT_EQ(verbolo::kForm1Properties.Caption, "Verbolo 3.0.2 Beta 2 20101111.2222");
  EXPECT_THROW(verbolo::DecodeGbk("\xD3"), std::runtime_error) << "half a character is not text";
}

}  // namespace
