// The program's fixed tables and texts: pages, panes with their addresses, and the titles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/application_title.h"
#include "platform/text_encoding.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {

TEST(PaneTable, OpensTheFixedAddressesInPaneOrder) {
  const char* expected[] = {
      "http://quorril.com/m",
      "http://www.verbolo.com/verbolo/",
      "http://www.verbolo.com/wap/index-wap2.php?cat=65",
      "http://www.verbolo.com/verbolo/music30.html",
      "http://www.verbolo.com/verbolo/radio.html",
      "http://www.verbolo.com/wap/index-wap2.php?p=84",
      "http://www.verbolo.com/wap/index-wap2.php?p=851",
      "http://www.verbolo.com/wap/index-wap2.php?p=557",
  };
  ASSERT_EQ(kPaneTable.size(), std::size(expected));
  for (std::size_t i = 0; i < kPaneTable.size(); ++i) {
    EXPECT_EQ(kPaneTable[i].order, static_cast<int>(i + 1));
    EXPECT_EQ(kPaneTable[i].pane, "WebBrowser" + std::to_string(i + 1));
    EXPECT_EQ(PaneAddressText(kPaneTable[i]), expected[i]);
    const std::string text = expected[i];
    EXPECT_EQ(PaneAddress(kPaneTable[i]), std::u16string(text.begin(), text.end()));
  }
}

TEST(PaneTable, SitsOnThePagesOfThePageTable) {
  // Pane order follows the pane names, so page 7's pane is asked before page 6's.
  const int page_position_of_pane[] = {1, 2, 3, 4, 5, 7, 6, 8};
  for (std::size_t i = 0; i < kPaneTable.size(); ++i) {
    EXPECT_EQ(PageOfPane(kPaneTable[i].pane).position, page_position_of_pane[i])
        << kPaneTable[i].pane;
  }
  EXPECT_THROW(PageOfPane("WebBrowser9"), std::out_of_range);
  EXPECT_THROW(PageOfPane(""), std::out_of_range);
}

TEST(PageTable, HasNinePagesWithTheirCaptionsAndTheSecondInFront) {
  const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5", "TabSheet6",
                         "TabSheet7", "TabSheet8", "TabSheet3", "TabSheet9"};
  const char* captions[] = {"Quorril!社区", "英语聊天室", "看电影学英语", "听音乐学英语", "听收音学英语",
                            "英语自习室",   "翻译工具",   "推荐资料",     "软件说明"};
  ASSERT_EQ(kPageTable.size(), 9u);
  std::set<std::string_view> panes;
  for (std::size_t i = 0; i < kPageTable.size(); ++i) {
    EXPECT_EQ(kPageTable[i].position, static_cast<int>(i + 1));
    EXPECT_EQ(kPageTable[i].page, names[i]);
    EXPECT_EQ(kPageTable[i].caption, captions[i]);
    if (!kPageTable[i].pane.empty()) panes.insert(kPageTable[i].pane);
  }
  EXPECT_EQ(panes.size(), 8u);
  EXPECT_TRUE(kPageTable[8].pane.empty()) << "the last page is the about page";
  EXPECT_EQ(kActivePage, "TabSheet2");
}

TEST(Titles, ApplicationTitleIsStoredInGbkAndDecodesExactly) {
  EXPECT_EQ(app_title::kGbk.size(), 28u);
  EXPECT_EQ(DecodeGbk(app_title::kGbk), "Verbolo英语聊天室 3.0 Beta 2");
  EXPECT_EQ(kForm1Properties.Caption, "Verbolo 3.0.2 Beta 2 20101111.2222");
  EXPECT_THROW(DecodeGbk("\xD3"), std::runtime_error) << "half a character is not text";
}

}  // namespace
