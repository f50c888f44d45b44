// The benchmark's yardstick: a plain GTK 3 window with a notebook of eight WebKitGTK views that
// open the same eight addresses as Verbolo's panes, page 2 in front, and a ninth page with the
// texts of Verbolo's about page in plain GTK frames and labels at the same places; nothing
// else. Once its window is mapped it prints where its tabs are ("tabs X,Y ..." in window
// coordinates), for the benchmark to click them.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "ui/main_window/about_page_table.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

using verbolo::AboutCaption;
using verbolo::AboutElement;
using verbolo::AboutElementClass;
using verbolo::kAboutPageTable;
using verbolo::kPageTable;
using verbolo::kPaneTable;
using verbolo::PageRow;
using verbolo::PaneAddressText;
using verbolo::PaneRow;

namespace {
constexpr int kWidth = 751;
constexpr int kHeight = 576;

gboolean Quit(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// The about page's group boxes as frames and its labels and static texts as labels, each in
// its parent at its stored place and size.
GtkWidget* AboutPage() {
  GtkWidget* page = gtk_fixed_new();
  std::map<std::string_view, GtkWidget*> parents{{"TabSheet9", page}};
  for (const AboutElement& element : kAboutPageTable) {
    const std::string caption = AboutCaption(element);
    GtkWidget* widget = nullptr;
    if (element.kind == AboutElementClass::GroupBox) {
      widget = gtk_frame_new(caption.c_str());
      GtkWidget* inside = gtk_fixed_new();
      gtk_container_add(GTK_CONTAINER(widget), inside);
      parents[element.name] = inside;
    } else {
      widget = gtk_label_new(caption.c_str());
    }
    gtk_widget_set_size_request(widget, element.width, element.height);
    gtk_fixed_put(GTK_FIXED(parents.at(element.parent)), widget, element.left, element.top);
  }
  return page;
}

gboolean PrintTabs(GtkWidget* window, GdkEvent*, gpointer notebook) {
  std::string line = "tabs";
  const int pages = gtk_notebook_get_n_pages(GTK_NOTEBOOK(notebook));
  for (int i = 0; i < pages; ++i) {
    GtkWidget* page = gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), i);
    GtkWidget* tab = gtk_notebook_get_tab_label(GTK_NOTEBOOK(notebook), page);
    GtkAllocation size;
    gtk_widget_get_allocation(tab, &size);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(tab, window, size.width / 2, size.height / 2, &x, &y);
    line += " " + std::to_string(x) + "," + std::to_string(y);
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return FALSE;
}
}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  // Same engine set-up as Verbolo where it changes the process tree: the web-process sandbox
  // (extra helper processes) is on unless running as root, where it cannot start.
  if (geteuid() != 0) {
    webkit_web_context_set_sandbox_enabled(webkit_web_context_get_default(), TRUE);
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Reference browser");
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // The benchmark ends each program with SIGTERM; leave through the loop as Verbolo does.
  g_unix_signal_add(SIGTERM, Quit, nullptr);

  GtkWidget* notebook = gtk_notebook_new();
  gtk_container_add(GTK_CONTAINER(window), notebook);
  WebKitWebView* views[kPaneTable.size()] = {};
  for (const PageRow& page : kPageTable) {
    if (page.pane.empty()) {  // the about page
      gtk_notebook_append_page(GTK_NOTEBOOK(notebook), AboutPage(),
                               gtk_label_new(std::string(page.caption).c_str()));
      continue;
    }
    GtkWidget* view = webkit_web_view_new();
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), view,
                             gtk_label_new(std::string(page.caption).c_str()));
    for (const PaneRow& pane : kPaneTable) {
      if (pane.pane == page.pane) views[pane.order - 1] = WEBKIT_WEB_VIEW(view);
    }
  }
  // Requests go out in the same order as Verbolo's.
  for (const PaneRow& pane : kPaneTable) {
    const std::u16string address = PaneAddress(pane);
    webkit_web_view_load_uri(views[pane.order - 1],
                             std::string(address.begin(), address.end()).c_str());
  }

  g_signal_connect(window, "map-event", G_CALLBACK(PrintTabs), notebook);
  gtk_widget_show_all(window);
  // A notebook only brings a visible child to the front, hence after showing.
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), 1);
  gtk_main();
  return 0;
}
