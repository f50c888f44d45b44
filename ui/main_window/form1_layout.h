// The main window's stored layout, made from its tables: the window's own properties; the page
// control PageControl1 with one page per page-table row in the table's order, each page with
// its pane and then the about table's controls that stand on it; ApplicationEvents1; and last
// the skin engine suiSkinEngine1. The page table's active page is in front.
#pragma once

#include <span>
#include <string_view>

#include "platform/layout/form_layout.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/page_table.h"

namespace verbolo {

// The layout for the given tables. Each about-table row stands on a page of pages or on a row
// before it; throws std::invalid_argument, naming the row, for one that does not.
FormLayout MainWindowLayout(std::span<const PageRow> pages, std::string_view active_page,
                            std::span<const AboutElement> about);

// The layout from the program's own tables, made once.
const FormLayout& Form1Layout();

}  // namespace verbolo
