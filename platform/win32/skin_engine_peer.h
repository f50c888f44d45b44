// The Win32 side of the skin engine: the skin ready to draw with GDI, the frame on the engine's
// form, the tab control and group boxes inside it, the form's colour under the skin, and the
// hook that meets every other window of the thread as it is activated (dialog boxes, the
// browser's windows) while the engine lives.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/common/skin/skin_choice.h"
#include "platform/skin_engine.h"
#include "platform/win32/skin/dialog_skin.h"
#include "platform/win32/skin/skin_look.h"

struct TsuiSkinEngine::Peer {
  Peer(TsuiSkinEngine& engine, TForm& form);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // What the engine has done, for those who need to look.
  const verbolo::win32::skin::SkinLook& Look() const;
  bool HasLook() const { return look_ != nullptr; }

 private:
  friend class TsuiSkinEngine;
  void ReadSkin(std::span<const std::uint8_t> container);
  verbolo::skin::SkinSwitches Switches() const;
  // The frame a window activated on the thread is to wear, if any.
  std::optional<verbolo::skin::FrameStyle> FrameForActivated(HWND window) const;
  void AttachToForm();
  void SkinControls();
  void SetFormColor(COLORREF color);
  // Every window and control back to the system's look (the engine switched off or going), the
  // form's colour too when asked.
  void ReleaseAll(bool give_color_back);

  TsuiSkinEngine& engine_;
  TForm& form_;
  std::unique_ptr<verbolo::win32::skin::SkinLook> look_;
  std::unique_ptr<verbolo::win32::skin::WindowSkinHook> hook_;
  bool form_skinned_ = false;
  COLORREF layout_color_ = 0;  // the form's colour from its layout, given back without the skin
  std::vector<HWND> tab_controls_, group_boxes_;
};
