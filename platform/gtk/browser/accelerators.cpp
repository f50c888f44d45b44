// Key and wheel handling for the browser views. The handlers run before the view's own, which
// is what hands events to the page, so a handled key is never seen by the page's scripts.
// Whether the focus is in a text field comes from a small script in a script world of our own,
// which pages cannot see or call.
#include "platform/gtk/browser/accelerators.h"

#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/browser/find_dialog.h"
#include "platform/gtk/browser/page_commands.h"
#include "platform/gtk/browser/view_state.h"

namespace verbolo::gtk {

namespace {
// Turns key presses and Ctrl+wheel on a browser view into page commands. AttachAccelerators
// connects the input handlers and sets up the focus script; after that a key press goes through
// CommandForKey, which picks a command without side effects, and Run, which carries it out. Two
// fields of the view's BrowserViewState link the handlers: typing_in_field, set by the script's
// messages and read at the next key press, and answered_key, set by a press so that the matching
// release is kept from the page too.
constexpr char kWorld[] = "verbolo";
// kFocusScript spells the same name out as messageHandlers.editableFocus; if the two differ, the
// focus messages stop arriving.
constexpr char kFocusChannel[] = "editableFocus";

// Tells the program, from every frame, whether the focused element takes typed text.
constexpr char kFocusScript[] = R"((function () {
  var plain = ['button', 'checkbox', 'radio', 'submit', 'reset', 'image', 'file', 'color',
               'range', 'hidden'];
  function typing(e) {
    if (!e) return false;
    if (e.isContentEditable) return true;
    if (e.tagName === 'TEXTAREA') return true;
    if (e.tagName === 'INPUT') return plain.indexOf((e.type || 'text').toLowerCase()) < 0;
    return false;
  }
  function tell(value) { window.webkit.messageHandlers.editableFocus.postMessage(value); }
  document.addEventListener('focusin', function () { tell(typing(document.activeElement)); }, true);
  document.addEventListener('focusout', function () { tell(false); }, true);
})();)";

void Run(WebKitWebView* view, PageCommand command) {
  switch (command) {
    case PageCommand::kNone:
      break;
    case PageCommand::kReload:
      webkit_web_view_reload(view);
      break;
    case PageCommand::kBack:
      webkit_web_view_go_back(view);
      break;
    case PageCommand::kForward:
      webkit_web_view_go_forward(view);
      break;
    case PageCommand::kFind:
      ShowFindDialog(view);
      break;
    case PageCommand::kPrint:
      PrintPage(view);
      break;
    case PageCommand::kZoomIn:
      ZoomBy(view, +1);
      break;
    case PageCommand::kZoomOut:
      ZoomBy(view, -1);
      break;
    case PageCommand::kZoomReset:
      ResetZoom(view);
      break;
  }
}

gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer) {
  auto* view = WEBKIT_WEB_VIEW(widget);
  BrowserViewState& state = StateOf(view);
  const PageCommand command = CommandForKey(
      event->keyval, static_cast<GdkModifierType>(event->state), state.typing_in_field);
  // Keycode plus one, so that 0 can mean no answered key: keycode 27 is stored as 28. A press that
  // asks for no command resets it to 0.
  state.answered_key = command == PageCommand::kNone ? 0u : event->hardware_keycode + 1u;
  if (command == PageCommand::kNone) return FALSE;
  RunGuarded([&] { Run(view, command); });
  return TRUE;
}

gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer) {
  BrowserViewState& state = StateOf(WEBKIT_WEB_VIEW(widget));
  // Matched by hardware keycode because the modifiers may have changed since the press: after
  // Ctrl+F the user may let go of Ctrl first. That release has another keycode, so it passes
  // through and answered_key stays set for F.
  if (state.answered_key != event->hardware_keycode + 1u) return FALSE;
  state.answered_key = 0;
  return TRUE;
}

gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer) {
  if (!(event->state & GDK_CONTROL_MASK)) return FALSE;
  int direction = 0;
  if (event->direction == GDK_SCROLL_UP) direction = +1;
  if (event->direction == GDK_SCROLL_DOWN) direction = -1;
  // Smooth events carry an amount, negative for up, and its size is ignored: -0.2 and -3 both give
  // one step in. With delta_y 0, as in a sideways scroll, nothing zooms, yet the event is still
  // consumed.
  if (event->direction == GDK_SCROLL_SMOOTH && event->delta_y != 0) {
    direction = event->delta_y < 0 ? +1 : -1;
  }
  auto* view = WEBKIT_WEB_VIEW(widget);
  if (direction != 0) RunGuarded([&] { ZoomBy(view, direction); });
  return TRUE;  // a Ctrl+wheel is the zoom gesture: the page never scrolls with it
}

void OnFocusMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer view) {
  // Moving between two text fields sends false from focusout, then true from focusin, so the last
  // message leaves the right value.
  StateOf(WEBKIT_WEB_VIEW(view)).typing_in_field =
      jsc_value_to_boolean(webkit_javascript_result_get_js_value(result));
}

void WatchTypingFocus(WebKitWebView* view) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  // The content manager is this view's own (see browser_view.cpp), so it lives with it.
  g_signal_connect_object(content,
                          (std::string("script-message-received::") + kFocusChannel).c_str(),
                          G_CALLBACK(OnFocusMessage), view, GConnectFlags(0));
  // Registered after the signal is connected, so that no message arrives unheard, and in the
  // script's own world, where the script looks for the handler.
  webkit_user_content_manager_register_script_message_handler_in_world(content, kFocusChannel,
                                                                       kWorld);
  // Injected at document start so that the listeners are in place before the page's content can
  // take the focus.
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kFocusScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}
}  // namespace

PageCommand CommandForKey(guint keyval, GdkModifierType state, bool typing_in_field) {
  // Lock keys and mouse buttons are masked out, so the exact comparisons below still hold with Num
  // Lock on. Ctrl+Shift+R does not equal plain Ctrl and yields kNone.
  const guint modifiers =
      state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
  const bool ctrl = modifiers == GDK_CONTROL_MASK;
  // Ctrl+plus needs Shift on most layouts; zoom keys take it either way.
  const bool ctrl_any_shift = (modifiers & ~GDK_SHIFT_MASK) == GDK_CONTROL_MASK;
  const bool alt = modifiers == GDK_MOD1_MASK;
  // With Caps Lock on, Ctrl+R can arrive as an upper-case R; folding lets it match.
  const guint key = gdk_keyval_to_lower(keyval);
  if ((key == GDK_KEY_F5 && modifiers == 0) || (ctrl && key == GDK_KEY_r)) {
    return PageCommand::kReload;
  }
  if (alt && (key == GDK_KEY_Left || key == GDK_KEY_KP_Left)) return PageCommand::kBack;
  if (alt && (key == GDK_KEY_Right || key == GDK_KEY_KP_Right)) return PageCommand::kForward;
  if (key == GDK_KEY_Back && modifiers == 0) return PageCommand::kBack;
  if (key == GDK_KEY_Forward && modifiers == 0) return PageCommand::kForward;
  // In a text field Backspace ends as kNone, so the page receives it and can delete text.
  if (key == GDK_KEY_BackSpace && !typing_in_field) {
    if (modifiers == 0) return PageCommand::kBack;
    if (modifiers == GDK_SHIFT_MASK) return PageCommand::kForward;
  }
  if (ctrl && key == GDK_KEY_f) return PageCommand::kFind;
  if (ctrl && key == GDK_KEY_p) return PageCommand::kPrint;
  if (ctrl_any_shift) {
    switch (key) {
      case GDK_KEY_plus:
      case GDK_KEY_equal:
      case GDK_KEY_KP_Add:
        return PageCommand::kZoomIn;
      case GDK_KEY_minus:
      case GDK_KEY_underscore:
      case GDK_KEY_KP_Subtract:
        return PageCommand::kZoomOut;
      case GDK_KEY_0:
      case GDK_KEY_KP_0:
      // The keypad's 0 key sends this while Num Lock is off.
      case GDK_KEY_KP_Insert:
        return PageCommand::kZoomReset;
      default:
        break;
    }
  }
  return PageCommand::kNone;
}

void AttachAccelerators(WebKitWebView* view) {
  g_signal_connect(view, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
  g_signal_connect(view, "key-release-event", G_CALLBACK(OnKeyRelease), nullptr);
  g_signal_connect(view, "scroll-event", G_CALLBACK(OnScroll), nullptr);
  // Asks GDK for the smooth events whose delta_y OnScroll reads.
  gtk_widget_add_events(GTK_WIDGET(view), GDK_SMOOTH_SCROLL_MASK);
  WatchTypingFocus(view);
}

}  // namespace verbolo::gtk
