/*
 * Looks up each pane just before navigating it, so a failed lookup leaves earlier panes already
 * asked.
 */
#include "ui/panes/start_up_navigation.h"

namespace verbolo {

void OpenStartAddresses(std::span<const PaneRow> panes,
                        const std::function<TWebBrowser&(std::string_view name)>& pane_named) {
  for (const PaneRow& row : panes) pane_named(row.pane).Navigate(PaneAddress(row));
}

}  // namespace verbolo
