#include "platform/skin_engine.h"

#include "platform/win32/skin_engine_peer.h"

TsuiSkinEngine::TsuiSkinEngine(TForm* Owner)
    : TComponent(Owner), form_(*Owner), peer_(std::make_unique<Peer>()) {}

TsuiSkinEngine::~TsuiSkinEngine() = default;

void TsuiSkinEngine::SetSkinData(std::span<const std::uint8_t> container) {
  // The reader throws ESkinDataError for data that is not a valid skin.
  peer_->skin = std::make_unique<verbolo::SkinData>(container);
}

bool TsuiSkinEngine::Ready() const { return peer_->skin != nullptr; }

void TsuiSkinEngine::Loaded() {
  loaded_ = true;
  // The engine's own message component would serve the keyboard shortcuts of a skin-drawn
  // main menu (key-down messages only). The form has no main menu, so it leaves every message
  // as it is; it exists so that it comes before the form's own components, as it must.
  message_hook_ = new TApplicationEvents(this);
  message_hook_->SetName("suiSkinEngine1Events");
  message_hook_->OnMessage = [](tagMSG&, bool&) {};
  // Attaching the skin switches the form's load-time scaling off; the drawing itself is not
  // there yet on this system.
  if (active_ && peer_->skin) {
    form_.Scaled = false;
    form_.AutoScroll = false;
  }
}

void TsuiSkinEngine::SetActive(bool active) { active_ = active; }
