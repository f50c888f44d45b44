/*
 * Supplies the about page's captions and finds its rows by name. A row with text uses it directly,
 * while an empty text sends the row's name to a composer that joins author values and configured
 * domains. Either way the row's trailing spaces are added last.
 */
#include "ui/main_window/about_page_table.h"

#include <stdexcept>

#include "build_config.h"

namespace verbolo {

namespace {
std::string SiteAddress(const char* domain) { return std::string("http://") + domain; }

std::string ComposedText(std::string_view name) {
  using namespace verbolo::build_config;
  if (name == "Label5") {
    return "作者：" + std::string(kAuthorName) + " QQ:" + std::string(kAuthorQq) +
           "   E-mail:" + std::string(kAuthorMailbox) + "@" + kProductDomain;
  }
  if (name == "Label6") {
    return "这次将是本软件的最后一次更新，个人将转于QUORRIL( " + SiteAddress(kCommunityDomain) +
           " )纯英语平台的建设，喜欢的朋友也支持一下。";
  }
  if (name == "Label9") {
    return "官方网址：" + SiteAddress(kProductDomain) + " （原" + std::string(kEarlierSiteAddress) +
           "）";
  }
  // A row with empty text needs a branch above, or asking for its caption throws.
  throw std::logic_error("The about page has no composed text for " + std::string(name));
}
}  // namespace

std::string AboutCaption(const AboutElement& element) {
  std::string caption = element.text.empty() ? ComposedText(element.name)
                                             : std::string(element.text);
  // Label10, for example, gets its sentence followed by 18 spaces.
  caption.append(static_cast<std::size_t>(element.trailing_spaces), ' ');
  return caption;
}

// The reference points into the constant table, so it stays valid for the whole run.
const AboutElement& AboutElementNamed(std::string_view name) {
  for (const AboutElement& element : kAboutPageTable) {
    if (element.name == name) return element;
  }
  throw std::out_of_range("The about page has no element " + std::string(name));
}

}  // namespace verbolo
