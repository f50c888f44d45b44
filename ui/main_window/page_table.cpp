/*
 * Scans the page table for a pane's row; an empty name never matches, although TabSheet9 stores
 * one.
 */
#include "ui/main_window/page_table.h"

#include <stdexcept>
#include <string>

namespace verbolo {

const PageRow& PageOfPane(std::string_view pane) {
  for (const PageRow& row : kPageTable) {
    if (!pane.empty() && row.pane == pane) return row;
  }
  throw std::out_of_range("No page holds the pane " + std::string(pane));
}

}  // namespace verbolo
