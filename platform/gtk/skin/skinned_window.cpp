/*
 * Dresses a window by moving its content into a frame of the skin's own: a title bar on top, the
 * old content below it inside the border. Construction wraps the window and destruction unwraps
 * it, so the window has to outlive this object unless Abandon is called first. In between,
 * handlers on the window turn presses and motion on the border into resizing, keys into the window
 * menu, and size changes into a new window shape. Each of those handlers is kept in one list,
 * which both ways of letting go empty before anything else.
 */
#include "platform/gtk/skin/skinned_window.h"

#include <map>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/window_frame.h"
#include "platform/common/skin/window_shape.h"

namespace verbolo::gtk {

namespace {
using verbolo::skin::FramePart;
using verbolo::skin::Rect;
using verbolo::skin::WindowFrame;

constexpr char kButtonClass[] = "verbolo-skin-button";
// Taking a window's content out and putting it back makes the window forget its default
// button (Enter) and its focus; this puts both back.
class KeepFocusAndDefault {
 public:
  // Reads both widgets before the content moves, so an object of this class must be made ahead of
  // the first removal. Either may be null.
  explicit KeepFocusAndDefault(Gtk::Window& window)
      : window_(window), default_(window.get_default_widget()), focus_(window.get_focus()) {}
  // Runs at the end of the enclosing block, when the content is back under the window. A widget
  // that ended up outside the window is passed over, since it can be neither its default nor its
  // focus.
  ~KeepFocusAndDefault() {
    if (default_ && default_->get_toplevel() == &window_) default_->grab_default();
    if (focus_ && focus_->get_toplevel() == &window_) window_.set_focus(*focus_);
  }

 private:
  Gtk::Window& window_;
  Gtk::Widget* default_;
  Gtk::Widget* focus_;
};
}  // namespace

SkinnedWindow::Frame::Frame(const SkinLook& look) : Gtk::Box(Gtk::ORIENTATION_VERTICAL), look_(look) {
  set_name("SkinFrame");
}

// Paints from the back forwards: band, border lines, then the children through the base class, so
// the title bar and the content lie over the band.
bool SkinnedWindow::Frame::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const WindowFrame frame(look_.Metrics(), get_allocated_width(), get_allocated_height());
  // The band of the form colour inside the border line.
  SetSourceColor(cr, look_.Colors().form_background);
  const Rect band = frame.Band();
  cr->rectangle(band.x, band.y, band.width, band.height);
  cr->fill();
  SetSourceColor(cr, look_.Colors().form_border);
  // The rectangles gather in one path, which the single fill after the loop paints together.
  for (const Rect& line : frame.BorderLines()) {
    cr->rectangle(line.x, line.y, line.width, line.height);
  }
  cr->fill();
  return Gtk::Box::on_draw(cr);
}

SkinnedWindow::SkinnedWindow(Gtk::Window& window, const SkinLook& look, SkinWindowMenu& menu,
                             SkinnedKind kind, WindowButtons buttons, bool show_icon)
    : window_(window),
      look_(look),
      menu_(menu),
      kind_(kind),
      buttons_(buttons),
      show_icon_(show_icon) {
  Wrap();
}

SkinnedWindow::~SkinnedWindow() { Unwrap(); }

void SkinnedWindow::Wrap() {
  const verbolo::skin::SkinMetrics& m = look_.Metrics();
  // Managed widgets belong to their container, so removing the frame from the window later
  // destroys it along with the title bar and holder. The pointers kept here own nothing.
  frame_ = Gtk::make_managed<Frame>(look_);
  title_bar_ = Gtk::make_managed<SkinTitleBar>(window_, look_, buttons_, show_icon_);
  title_bar_->NameButtons(menu_.Captions());
  client_holder_ = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL);
  client_holder_->set_name("SkinClientArea");
  client_holder_->set_margin_start(m.border);
  client_holder_->set_margin_end(m.border);
  client_holder_->set_margin_bottom(m.border);
  client_holder_->set_vexpand(true);
  frame_->pack_start(*title_bar_, Gtk::PACK_SHRINK);
  frame_->pack_start(*client_holder_, Gtk::PACK_EXPAND_WIDGET);
  frame_->show_all();
  // The holder's allocation is counted from the window's corner, so the two are added: a window at
  // (100, 50) with the holder at (4, 28) gives (104, 78). Before the window is realized the origin
  // counts as (0, 0).
  title_bar_->ClientOrigin = [this] {
    int x = 0, y = 0;
    if (auto gdk_window = window_.get_window()) gdk_window->get_origin(x, y);
    const Gtk::Allocation a = client_holder_->get_allocation();
    return std::pair{x + a.get_x(), y + a.get_y()};
  };
  title_bar_->OnWindowMenu = [this](int x, int y, const GdkEvent* trigger) {
    menu_.Open(window_, title_bar_->Buttons(), x, y, trigger);
  };

  // Read before the decoration is switched off, so that Unwrap can restore what the window had,
  // even if that was no decoration.
  was_decorated_ = window_.get_decorated();
  // The system draws no frame, buttons or window menu; the skin draws them all.
  window_.set_decorated(false);
  window_.get_style_context()->add_class(kStyleClass);
  client_ = window_.get_child();
  {
    // The inner block ends once the frame is in the window, and only then are focus and default
    // put back.
    const KeepFocusAndDefault kept(window_);
    if (client_) {
      // Removing the child drops the window's reference, which may be the last. The extra one
      // keeps the content alive until the holder has taken it.
      client_->reference();
      window_.remove();
      client_holder_->pack_start(*client_, Gtk::PACK_EXPAND_WIDGET);
      client_->unreference();
    }
    window_.add(*frame_);
  }

  const verbolo::skin::FrameSize smallest = verbolo::skin::MinimumWindowSize(m);
  Gdk::Geometry limits{};
  limits.min_width = smallest.width;
  limits.min_height = smallest.height;
  window_.set_geometry_hints(window_, limits, Gdk::HINT_MIN_SIZE);

  // The window receives presses and pointer motion over its own area only if it asks for these
  // events.
  window_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::POINTER_MOTION_MASK);
  // This class is not trackable by sigc, so nothing disconnects its handlers by itself. Each
  // connection goes into the list, or it would call into a destroyed object.
  connections_.push_back(
      window_.signal_button_press_event().connect(sigc::mem_fun(*this, &SkinnedWindow::OnPress),
                                                  false));
  connections_.push_back(window_.signal_motion_notify_event().connect(
      sigc::mem_fun(*this, &SkinnedWindow::OnMotion), false));
  // Before the window's own handler, which would pass the key on to the focused widget.
  connections_.push_back(window_.signal_key_press_event().connect(
      sigc::mem_fun(*this, &SkinnedWindow::OnKeyPress), false));
  connections_.push_back(window_.signal_size_allocate().connect(
      [this](Gtk::Allocation&) { UpdateShape(true); }, true));
  // A window has no shape to set until it is realized, and one realized again starts without a
  // shape, so this call doesn't compare sizes.
  connections_.push_back(window_.signal_realize().connect([this] { UpdateShape(); }, true));
  if (kind_ == SkinnedKind::Dialog) SkinDialogButtons();
  // Covers a window that was already realized when it was wrapped. For others this returns at once
  // and the realize handler does the work.
  UpdateShape();
}

// Leaves frame_ null, which makes the Unwrap in the destructor return immediately instead of
// touching widgets that are going away.
void SkinnedWindow::Abandon() {
  for (auto& connection : connections_) connection.disconnect();
  connections_.clear();
  skinned_buttons_.clear();
  frame_ = nullptr;
  client_ = nullptr;
}

// Undoes Wrap, and does nothing when there is no frame, as after Abandon.
void SkinnedWindow::Unwrap() {
  if (!frame_) return;
  for (auto& connection : connections_) connection.disconnect();
  connections_.clear();
  for (Gtk::Button* button : skinned_buttons_) {
    button->get_style_context()->remove_class(kButtonClass);
  }
  skinned_buttons_.clear();
  {
    const KeepFocusAndDefault kept(window_);
    if (client_) {
      // The content has to leave the holder before the frame is removed, or it would be destroyed
      // with it. The extra reference carries it across until the window holds it again.
      client_->reference();
      client_holder_->remove(*client_);
    }
    if (window_.get_child() == frame_) window_.remove();  // the frame goes with it
    frame_ = nullptr;
    title_bar_ = nullptr;
    client_holder_ = nullptr;
    if (client_) {
      window_.add(*client_);
      client_->unreference();
      client_ = nullptr;
    }
  }
  window_.get_style_context()->remove_class(kStyleClass);
  window_.set_decorated(was_decorated_);
  if (auto gdk_window = window_.get_window()) {
    // An empty region pointer removes the shape, so the window is a full rectangle again.
    gdk_window->shape_combine_region(Cairo::RefPtr<Cairo::Region>(), 0, 0);
  }
}

void SkinnedWindow::UpdateShape(bool size_changed_only) {
  auto gdk_window = window_.get_window();
  if (!gdk_window) return;
  const int width = gdk_window->get_width(), height = gdk_window->get_height();
  // With a shape made for 800 by 600, another allocation at 800 by 600 stops here, while 801 by
  // 600 builds a new region.
  if (size_changed_only && width == shaped_width_ && height == shaped_height_) return;
  shaped_width_ = width;
  shaped_height_ = height;
  const verbolo::skin::SkinMetrics& m = look_.Metrics();
  auto region = Cairo::Region::create();
  for (const Rect& r : verbolo::skin::WindowShape(width, height, m.top_corner_diameter,
                                                  m.bottom_corner_diameter)) {
    region->do_union(Cairo::RectangleInt{r.x, r.y, r.width, r.height});
  }
  gdk_window->shape_combine_region(region, 0, 0);
}

// Takes coordinates relative to the window and gives an edge only for the sides, the bottom and
// the bottom corners. The title bar, the content and plain border give nothing.
std::optional<Gdk::WindowEdge> SkinnedWindow::EdgeAt(int x, int y) const {
  const WindowFrame frame(look_.Metrics(), window_.get_allocated_width(),
                          window_.get_allocated_height());
  switch (frame.HitTest(x, y, window_.get_resizable())) {
    case FramePart::Left:
      return Gdk::WINDOW_EDGE_WEST;
    case FramePart::Right:
      return Gdk::WINDOW_EDGE_EAST;
    case FramePart::Bottom:
      return Gdk::WINDOW_EDGE_SOUTH;
    case FramePart::BottomLeft:
      return Gdk::WINDOW_EDGE_SOUTH_WEST;
    case FramePart::BottomRight:
      return Gdk::WINDOW_EDGE_SOUTH_EAST;
    case FramePart::Client:
    case FramePart::TitleBar:
    case FramePart::Border:
      break;
  }
  return std::nullopt;
}

bool SkinnedWindow::OnPress(GdkEventButton* event) {
  if (event->button != 1 || event->type != GDK_BUTTON_PRESS) return false;
  // Events from child windows carry coordinates of their own, which EdgeAt would misread.
  if (event->window != window_.get_window()->gobj()) return false;  // only the border band
  const auto edge = EdgeAt(static_cast<int>(event->x), static_cast<int>(event->y));
  if (!edge) return false;
  window_.begin_resize_drag(*edge, 1, static_cast<int>(event->x_root),
                            static_cast<int>(event->y_root), event->time);
  return true;
}

bool SkinnedWindow::OnMotion(GdkEventMotion* event) {
  auto gdk_window = window_.get_window();
  if (event->window != gdk_window->gobj()) return false;
  // Needs an entry for every edge EdgeAt can return, since at() throws for a missing one.
  static const std::map<Gdk::WindowEdge, const char*> kCursors = {
      {Gdk::WINDOW_EDGE_SOUTH_WEST, "sw-resize"}, {Gdk::WINDOW_EDGE_SOUTH_EAST, "se-resize"},
      {Gdk::WINDOW_EDGE_WEST, "w-resize"},        {Gdk::WINDOW_EDGE_EAST, "e-resize"},
      {Gdk::WINDOW_EDGE_SOUTH, "s-resize"}};
  const auto edge = EdgeAt(static_cast<int>(event->x), static_cast<int>(event->y));
  // Away from the edges the empty cursor pointer takes the resize cursor off again.
  gdk_window->set_cursor(edge ? Gdk::Cursor::create(gdk_window->get_display(), kCursors.at(*edge))
                              : Glib::RefPtr<Gdk::Cursor>());
  return false;
}

bool SkinnedWindow::OnKeyPress(GdkEventKey* event) {
  // Alt+Space opens the window menu, as it opens a system title bar's, where a click on the
  // icon opens it.
  const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  // The mask leaves out lock keys, so Alt+Space works with Caps Lock on, but Ctrl+Alt+Space does
  // not match.
  if (event->keyval != GDK_KEY_space || modifiers != GDK_MOD1_MASK) return false;
  title_bar_->OpenWindowMenuAtClientArea(reinterpret_cast<GdkEvent*>(event));
  return true;
}

void SkinnedWindow::SkinDialogButtons() {
  auto* dialog = dynamic_cast<Gtk::Dialog*>(&window_);
  if (!dialog) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  Gtk::ButtonBox* area = dialog->get_action_area();
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!area) return;
  for (Gtk::Widget* child : area->get_children()) {
    auto* button = dynamic_cast<Gtk::Button*>(child);
    if (!button) continue;
    button->get_style_context()->add_class(kButtonClass);
    skinned_buttons_.push_back(button);
    // Connected ahead of the button's own drawing, which still follows because the handler returns
    // false. The handler holds a plain pointer to the button, and Unwrap disconnects it.
    connections_.push_back(button->signal_draw().connect(
        [this, button](const Cairo::RefPtr<Cairo::Context>& cr) {
          using verbolo::skin::kPushButtonImage;
          const Gtk::StateFlags flags = button->get_state_flags();
          // Pressed and hovered are passed separately, and the common code picks the image cell
          // when both are set.
          const auto state = verbolo::skin::PushButtonState(
              (flags & Gtk::STATE_FLAG_ACTIVE) != 0, (flags & Gtk::STATE_FLAG_PRELIGHT) != 0);
          DrawStretched(cr, look_.Surface(kPushButtonImage.entry,
                                          verbolo::skin::PushButtonCell(state)),
                        Rect{0, 0, button->get_allocated_width(), button->get_allocated_height()},
                        kPushButtonImage.kept);
          return false;  // the button's label is drawn over the image
        },
        false));
  }
}

}  // namespace verbolo::gtk
