#include "ui/panes/pane_table.h"

#include "build_config.h"

namespace verbolo {

std::string SiteHost(Site site) {
  switch (site) {
    case Site::Community:
      return verbolo::build_config::kCommunityDomain;
    case Site::Product:
      return std::string("www.") + verbolo::build_config::kProductDomain;
  }
  return {};
}

std::string PaneAddressText(const PaneRow& row) {
  return "http://" + SiteHost(row.site) + std::string(row.path_and_query);
}

std::u16string PaneAddress(const PaneRow& row) {
  const std::string address = PaneAddressText(row);
  // Every address is plain ASCII, so each byte is one UTF-16 unit.
  return std::u16string(address.begin(), address.end());
}

}  // namespace verbolo
