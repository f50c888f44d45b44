// The about page's elements in layout order (also their creation order): class, parent,
// stored position and size at 96 pixels per inch, and caption with its trailing spaces. Each
// stands on a page of the page table or in an element listed before it; the main window's
// layout places them (form1_layout.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace verbolo {

enum class AboutElementClass { Label, StaticText, GroupBox };

struct AboutElement {
  std::string_view name;
  AboutElementClass kind;
  std::string_view parent;
  int left, top, width, height;
  int tab_order;  // -1 for windowless elements
  std::string_view text;  // the caption without its trailing spaces
  int trailing_spaces;
};

// The texts that name the two sites are built from the configured domains
// (about_page_table.cpp).
inline constexpr std::string_view kAuthorName = "Verbolo";
inline constexpr std::string_view kAuthorQq = "0000000";
inline constexpr std::string_view kAuthorMailbox = "verbolo";
inline constexpr std::string_view kEarlierSiteAddress = "http://verbolo.example/verbolo";

inline constexpr auto kAboutPageTable = std::to_array<AboutElement>({
    {"Label9", AboutElementClass::Label, "TabSheet9", 240, 467, 289, 13, -1, "", 7},
    {"Label10", AboutElementClass::Label, "TabSheet9", 224, 492, 354, 13, -1,
     "本软件免费，可自由传播和使用，不得用于商业用途。", 18},
    {"GroupBox1", AboutElementClass::GroupBox, "TabSheet9", 24, 40, 689, 97, 0, "说明", 0},
    {"StaticText1", AboutElementClass::StaticText, "GroupBox1", 16, 32, 709, 17, 0,
     "软件中收集了国外的热门聊天室，所以里面大多为老外，真实的外国人。希望英语学习者可以通过"
     "此平台交好外国朋友，",
     23},
    {"StaticText2", AboutElementClass::StaticText, "GroupBox1", 16, 56, 205, 17, 1,
     "及提交英语水平。", 35},
    {"GroupBox2", AboutElementClass::GroupBox, "TabSheet9", 24, 168, 689, 113, 1, "友情提示", 0},
    {"Label2", AboutElementClass::Label, "GroupBox2", 16, 32, 318, 13, -1,
     "1. 不要在聊天室中透露个人隐私信息。", 38},
    {"Label3", AboutElementClass::Label, "GroupBox2", 16, 56, 585, 13, -1,
     "2. 聊天室内印度，澳洲，美国居多，前两国的人都很好说，部份美国人很色，自己小心。", 39},
    {"Label4", AboutElementClass::Label, "GroupBox2", 16, 80, 258, 13, -1,
     "3.文明聊天，不要给国家丢脸。", 31},
    {"GroupBox3", AboutElementClass::GroupBox, "TabSheet9", 24, 312, 689, 137, 2, "作者信息", 0},
    {"Label5", AboutElementClass::Label, "GroupBox3", 16, 32, 291, 13, -1, "", 7},
    {"Label6", AboutElementClass::Label, "GroupBox3", 16, 56, 671, 13, -1, "", 26},
    {"Label7", AboutElementClass::Label, "GroupBox3", 16, 80, 429, 13, -1,
     "总共共有60个聊天室，本软件中仅包含30个，其余的无法整合进来。", 23},
    {"Label8", AboutElementClass::Label, "GroupBox3", 16, 104, 651, 13, -1,
     "对于这30个聊天室不能满足你聊天欲望的朋友，可上我们的官网上，60个聊天室都可以用，随手有翻"
     "译。",
     33},
});

// An element's full caption, trailing spaces included. Elements whose text is empty in the
// table (Label5, Label6, Label9) are composed from the author values and the site domains.
std::string AboutCaption(const AboutElement& element);

const AboutElement& AboutElementNamed(std::string_view name);

}  // namespace verbolo
