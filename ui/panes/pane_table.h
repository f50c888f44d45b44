// The browser panes in the order the main window opens them at start-up, with the address each
// opens. Each pane stands on the page of the page table that names it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace verbolo {

enum class Site { Community, Product };

struct PaneRow {
  int order;                     // 1-based order of the start-up request
  std::string_view pane;         // the pane's component name
  Site site;
  std::string_view path_and_query;
};

inline constexpr auto kPaneTable = std::to_array<PaneRow>({
    {1, "WebBrowser1", Site::Community, "/m"},
    {2, "WebBrowser2", Site::Product, "/verbolo/"},
    {3, "WebBrowser3", Site::Product, "/wap/index-wap2.php?cat=65"},
    {4, "WebBrowser4", Site::Product, "/verbolo/music30.html"},
    {5, "WebBrowser5", Site::Product, "/verbolo/radio.html"},
    {6, "WebBrowser6", Site::Product, "/wap/index-wap2.php?p=84"},
    {7, "WebBrowser7", Site::Product, "/wap/index-wap2.php?p=851"},
    {8, "WebBrowser8", Site::Product, "/wap/index-wap2.php?p=557"},
});

// The community site is addressed by its bare domain, the product site as "www." + domain.
std::string SiteHost(Site site);

// "http://" + host + path and query.
std::string PaneAddressText(const PaneRow& row);
// The same as UTF-16, the form in which a pane takes an address.
std::u16string PaneAddress(const PaneRow& row);

}  // namespace verbolo
