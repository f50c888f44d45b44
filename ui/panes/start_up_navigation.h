// The panes' start-up navigation: every pane of the table is asked, once, in the table's
// order, to open its start address. The first failure ends it; later panes stay empty.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/web_browser.h"
#include "ui/panes/pane_table.h"

namespace verbolo {

// pane_named finds a pane by its name, and throws for a name it does not know.
void OpenStartAddresses(std::span<const PaneRow> panes,
                        const std::function<TWebBrowser&(std::string_view name)>& pane_named);

}  // namespace verbolo
