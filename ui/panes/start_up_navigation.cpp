// The main window's creation handler: every pane is asked, once, in the pane table's order,
// to open its start address. The first failure ends the handler; later panes stay empty.
#include "ui/main_window/form1.h"
#include "ui/panes/pane_table.h"

void TForm1::FormCreate(TObject*) {
  for (const PaneRow& row : kPaneTable) Pane(row.pane).Navigate(PaneAddress(row));
}
