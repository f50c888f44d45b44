// The main window's pages in their order: page name, tab caption and what the page holds. The
// main window's layout is made from it (form1_layout.h): a page added here is a page of the
// window, with its pane if it names one (whose address is a row of ui/panes/pane_table.h).
#pragma once

#include <array>
#include <string_view>

namespace verbolo {

struct PageRow {
  int position;             // 1-based place of the tab in the row
  std::string_view page;    // the page's component name
  std::string_view caption; // tab caption, UTF-8
  std::string_view pane;    // the browser pane on the page; empty for the about page
};

inline constexpr auto kPageTable = std::to_array<PageRow>({
    {1, "TabSheet1", "Quorril!社区", "WebBrowser1"},
    {2, "TabSheet2", "英语聊天室", "WebBrowser2"},
    {3, "TabSheet4", "看电影学英语", "WebBrowser3"},
    {4, "TabSheet5", "听音乐学英语", "WebBrowser4"},
    {5, "TabSheet6", "听收音学英语", "WebBrowser5"},
    {6, "TabSheet7", "英语自习室", "WebBrowser7"},
    {7, "TabSheet8", "翻译工具", "WebBrowser6"},
    {8, "TabSheet3", "推荐资料", "WebBrowser8"},
    {9, "TabSheet9", "软件说明", ""},
});

// The page in front when the window opens.
inline constexpr std::string_view kActivePage = "TabSheet2";

// The page that holds the given pane; throws std::out_of_range for an unknown pane.
const PageRow& PageOfPane(std::string_view pane);

}  // namespace verbolo
