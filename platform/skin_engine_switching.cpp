// What the skin engine does alike on every backend once its form's layout has been read and
// when it is switched on or off; the backend puts the skin on and takes it off.
#include "platform/skin_engine.h"

void TsuiSkinEngine::Loaded() {
  loaded_ = true;
  // The engine's own message component would serve the keyboard shortcuts of a skin-drawn
  // main menu (key-down messages only). The form has no main menu, so it leaves every message
  // as it is; it exists so that it comes before the form's own components, as it must.
  message_hook_ = new TApplicationEvents(this);
  message_hook_->SetName("suiSkinEngine1Events");
  message_hook_->OnMessage = [](tagMSG&, bool&) {};
  if (active_) SkinForm();
}

void TsuiSkinEngine::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!loaded_) return;
  if (active_) {
    SkinEverythingAgain();
  } else {
    ReleaseEverything();
  }
}
