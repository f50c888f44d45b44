#include "platform/skin_engine.h"

#include <stdexcept>
#include <utility>

#include "platform/page_control.h"
#include "platform/static_controls.h"
#include "platform/win32/application_window.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/skin/skinned_controls.h"
#include "platform/win32/skin/skinned_frame.h"
#include "platform/win32/skin/skinned_tab_control.h"
#include "platform/win32/skin_engine_peer.h"

namespace ws = verbolo::win32::skin;
namespace vs = verbolo::skin;

namespace {
HWND FormWindow(TForm& form) { return form.GetPeer().Window(); }

// What a top-level window of the thread is, to the skin. Only windows with a caption of their
// own are framed: menus, tooltips and pop-ups have none for the skin to stand in for.
vs::WindowKind KindOf(HWND window, HWND engines_form) {
  if (window == engines_form) return vs::WindowKind::EnginesForm;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG ex_style = GetWindowLongW(window, GWL_EXSTYLE);
  if ((style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION || (ex_style & WS_EX_TOOLWINDOW) ||
      window == verbolo::win32::ApplicationWindow()) {
    return vs::WindowKind::Other;
  }
  if (ws::IsDialogBox(window)) return vs::WindowKind::Dialog;
  if (dynamic_cast<TForm::Peer*>(verbolo::win32::PeerOfWindow(window))) {
    return vs::WindowKind::OtherForm;
  }
  return vs::WindowKind::PlainWindow;
}

BOOL CALLBACK ReleaseWindow(HWND window, LPARAM) {
  if (ws::HasSkinnedFrame(window)) ws::ReleaseSkinnedWindow(window);
  return TRUE;
}

int TagOf(HWND window) {
  if (auto* form = dynamic_cast<TForm::Peer*>(verbolo::win32::PeerOfWindow(window))) {
    return form->form.Tag;
  }
  return 0;  // a window the program made without a component, as a component's by default
}
}  // namespace

TsuiSkinEngine::Peer::Peer(TsuiSkinEngine& engine, TForm& form) : engine_(engine), form_(form) {}

TsuiSkinEngine::Peer::~Peer() {
  // The windows the engine skinned draw with its look: they give it back before it goes. The
  // form goes too, so its colour stays.
  try {
    hook_.reset();
    ReleaseAll(false);
  } catch (const std::exception& error) {
    ws::ReportDrawingFailure("A window the skin engine leaves", error);
  }
}

TsuiSkinEngine::TsuiSkinEngine(TForm* Owner)
    : TComponent(Owner), form_(*Owner), peer_(std::make_unique<Peer>(*this, *Owner)) {}

TsuiSkinEngine::~TsuiSkinEngine() = default;

void TsuiSkinEngine::SetSkinData(std::span<const std::uint8_t> container) {
  peer_->ReadSkin(container);
}

bool TsuiSkinEngine::Ready() const { return peer_->look_ != nullptr; }

const ws::SkinLook& TsuiSkinEngine::Peer::Look() const {
  if (!look_) throw std::logic_error("The skin engine has no skin loaded");
  return *look_;
}

void TsuiSkinEngine::Peer::ReadSkin(std::span<const std::uint8_t> container) {
  // The reader throws ESkinDataError for data that is not a valid skin; the skin in force
  // stays until a new one has been read whole.
  auto look = std::make_unique<ws::SkinLook>(
      verbolo::SkinData(container),
      vs::WindowMenuCaptions{engine_.ResSysMenuMin, engine_.ResSysMenuMax,
                             engine_.ResSysMenuClose});
  const bool was_skinned = form_skinned_;
  // What wears the skin in force gives it back before that skin goes.
  if (look_) ReleaseAll(true);
  look_ = std::move(look);
  if (hook_) {
    hook_->UseLook(*look_);
  } else {
    // From now on until the engine goes, dialog boxes and other windows get the skin as they
    // are activated.
    hook_ = std::make_unique<ws::WindowSkinHook>(
        *look_, [this](HWND window) { return FrameForActivated(window); });
  }
  if (was_skinned) AttachToForm();
}

vs::SkinSwitches TsuiSkinEngine::Peer::Switches() const {
  return {.active = engine_.active_,
          .skin_dialogs = engine_.SkinDialogs,
          .skin_all_forms = engine_.SkinAllForms,
          .disabled_tag = engine_.DisabledTag};
}

std::optional<vs::FrameStyle> TsuiSkinEngine::Peer::FrameForActivated(HWND window) const {
  // The form is framed once its layout is read (AttachToForm), not as it is activated.
  const vs::WindowKind kind = KindOf(window, FormWindow(form_));
  if (kind == vs::WindowKind::EnginesForm) return std::nullopt;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  auto frame = vs::FrameFor(kind, TagOf(window), (style & WS_THICKFRAME) != 0, Switches());
  if (frame && kind == vs::WindowKind::PlainWindow) {
    // The skin shows only the caption buttons the window has.
    frame->buttons.minimize = frame->buttons.minimize && (style & WS_MINIMIZEBOX);
    frame->buttons.maximize = frame->buttons.maximize && (style & WS_MAXIMIZEBOX);
    frame->buttons.close = frame->buttons.close && (style & WS_SYSMENU);
  }
  return frame;
}

void TsuiSkinEngine::Peer::AttachToForm() {
  if (!look_ || form_skinned_) return;
  const HWND window = FormWindow(form_);
  const auto style =
      vs::FrameFor(vs::WindowKind::EnginesForm, form_.Tag,
                   (GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) != 0, Switches());
  if (!style) return;
  engine_.form_.Scaled = false;
  engine_.form_.AutoScroll = false;
  layout_color_ = form_.GetPeer().look.background_color;
  SetFormColor(ws::ToColorRef(look_->Palette().form_background));
  ws::AttachSkinnedFrame(window, *style, *look_);
  form_skinned_ = true;
  SkinControls();
}

void TsuiSkinEngine::Peer::SkinControls() {
  const vs::SkinSwitches switches = Switches();
  for (TComponent* component : form_.Components()) {
    if (!vs::SkinsControl(component->Tag, switches)) continue;
    if (auto* pages = dynamic_cast<TPageControl*>(component)) {
      const HWND tabs = verbolo::win32::WindowOf(*pages);
      ws::SkinTabControl(tabs, *look_);
      tab_controls_.push_back(tabs);
      // The skin's tabs and frame leave the pages another area.
      verbolo::win32::PeerOfWindow(tabs)->LayOutChildren();
    } else if (auto* box = dynamic_cast<TGroupBox*>(component)) {
      const HWND window = verbolo::win32::WindowOf(*box);
      ws::SkinGroupBox(window, *look_);
      group_boxes_.push_back(window);
    }
  }
}

void TsuiSkinEngine::Peer::SetFormColor(COLORREF color) {
  // The controls take the form's look by reference: its new colour is theirs too.
  verbolo::win32::InheritedLook& look = form_.GetPeer().look;
  const HBRUSH brush = CreateSolidBrush(color);
  if (!brush) throw std::runtime_error("Cannot create the brush of the form's colour");
  if (look.background) DeleteObject(look.background);
  look.background = brush;
  look.background_color = color;
  InvalidateRect(FormWindow(form_), nullptr, TRUE);
}

void TsuiSkinEngine::Peer::ReleaseAll(bool give_color_back) {
  // Taken first, so that a failure below cannot leave the engine believing it skins them.
  const std::vector<HWND> tab_controls = std::exchange(tab_controls_, {});
  const std::vector<HWND> group_boxes = std::exchange(group_boxes_, {});
  const bool form_was_skinned = std::exchange(form_skinned_, false);
  for (HWND tabs : tab_controls) {
    if (!IsWindow(tabs) || !ws::HasSkinnedTabs(tabs)) continue;
    ws::UnskinTabControl(tabs);
    if (TControl::Peer* peer = verbolo::win32::PeerOfWindow(tabs)) peer->LayOutChildren();
  }
  for (HWND box : group_boxes) {
    if (IsWindow(box)) ws::UnskinGroupBox(box);
  }
  // Every window wearing this look's frame: the form, and the windows the hook skinned.
  EnumThreadWindows(GetCurrentThreadId(), &ReleaseWindow, 0);
  if (form_was_skinned && give_color_back && IsWindow(FormWindow(form_))) {
    SetFormColor(layout_color_);
  }
}

void TsuiSkinEngine::SkinForm() { peer_->AttachToForm(); }

void TsuiSkinEngine::SkinEverythingAgain() {
  peer_->AttachToForm();
  // The windows open meanwhile get the skin back now, not only when next activated.
  if (peer_->hook_) peer_->hook_->SkinOpenWindows();
}

void TsuiSkinEngine::ReleaseEverything() { peer_->ReleaseAll(true); }
