// The about page: its controls created on TabSheet9 in table order, at their stored positions
// scaled for the display.
#pragma once

#include "platform/common/layout_scaling.h"
#include "platform/form.h"
#include "platform/page_control.h"

// Creates the about page's controls on page, owned by form, in the table's order; each stands
// on the page or in an element made before it.
void CreateAboutPage(TForm& form, TTabSheet& page, const LayoutScale& scale);
