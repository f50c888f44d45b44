// The shared engine settings. Pages of the web sites get a browser, not the machine: no
// inspector, no reading of local files, no windows without the user's click.
#include "platform/gtk/browser/view_settings.h"

WebKitSettings* NewBrowserSettings() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  // Script dialogs are ours (skinned) and never block the page's process.
  webkit_settings_set_allow_modal_dialogs(settings, FALSE);
  return settings;
}
