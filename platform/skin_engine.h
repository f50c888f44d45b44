// TsuiSkinEngine: the component that puts the skin on its form and on every dialog box (and
// other top-level window) the program opens, while it is active. The program's own code never
// calls it; its settings come from the form's layout. How the skin is drawn is the backend's,
// kept in the engine's peer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/application_events.h"
#include "platform/common/component.h"
#include "platform/form.h"
#include "platform/skin_engine_settings.h"

class TsuiSkinEngine : public TComponent {
 public:
  struct Peer;

  explicit TsuiSkinEngine(TForm* Owner);
  ~TsuiSkinEngine() override;

  // Settings.
  bool Active() const { return active_; }
  void SetActive(bool active);
  bool Ready() const;  // a skin has been loaded
  std::string SkinFile;
  std::string ResSysMenuMin, ResSysMenuMax, ResSysMenuClose;
  int DisabledTag = 0;
  bool DrawScrollBar = false;
  bool BuiltIn = false;
  bool SkinDialogs = false;
  bool SkinAllForms = false;
  std::vector<std::vector<std::uint8_t>> AdditionalBuiltInSkins;
  std::string_view Version() const { return verbolo::kSkinEngineVersion; }
  // Reads the skin; throws ESkinDataError for data that is not a valid skin.
  void SetSkinData(std::span<const std::uint8_t> container);
  TNotifyEvent OnSkinChanged;

  void Apply(const verbolo::SkinEngineSettings& settings);

  // Attaches the skin to the form once its layout has been read.
  void Loaded() override;

  // The engine's own application-events component, made when the layout has been read.
  TApplicationEvents* MessageHook() const { return message_hook_; }

  Peer& GetPeer() const { return *peer_; }

 private:
  // The backend's part: the skin on the form once its layout is read, on the form and every
  // window it skins again when switched back on, and off all of them when switched off.
  void SkinForm();
  void SkinEverythingAgain();
  void ReleaseEverything();

  TForm& form_;
  bool active_ = false;
  bool loaded_ = false;
  TApplicationEvents* message_hook_ = nullptr;
  std::unique_ptr<Peer> peer_;
};
