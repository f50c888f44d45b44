// The shared engine settings. Pages of the web sites get a browser, not the machine: no
// inspector, no reading of local files, no windows without the user's click.
#include "platform/gtk/browser/view_settings.h"

namespace verbolo::gtk {

WebKitSettings* NewBrowserSettings(const RenderingChoice& rendering) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  // Script dialogs are ours (skinned) and never block the page's process.
  webkit_settings_set_allow_modal_dialogs(settings, FALSE);
  switch (rendering.policy) {
    case AccelerationPolicy::kAlways:
      webkit_settings_set_hardware_acceleration_policy(settings,
                                                       WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
      break;
    case AccelerationPolicy::kNever:
      webkit_settings_set_hardware_acceleration_policy(settings,
                                                       WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
      break;
    case AccelerationPolicy::kEngineDefault:
      break;
  }
  return settings;
}

}  // namespace verbolo::gtk
