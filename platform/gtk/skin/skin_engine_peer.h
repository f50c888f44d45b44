// The GTK side of the skin engine: the skin ready to draw, the windows wearing it, the skinned
// tab controls and group boxes, the shared window menu and the skin's style sheet, and the
// watch over every window that is realised.
#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/gtk/skin/skin_look.h"
#include "platform/gtk/skin/skinned_window.h"
#include "platform/gtk/skin/tab_control_skin.h"
#include "platform/skin_engine.h"

namespace verbolo::gtk {
class GroupBoxWidget;
}

struct TsuiSkinEngine::Peer {
  Peer(TsuiSkinEngine& engine, Gtk::Window& form);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // What the engine has done, for those who need to look.
  const verbolo::gtk::SkinLook& Look() const;
  verbolo::gtk::SkinnedWindow* SkinOf(const Gtk::Window& window) const;
  verbolo::gtk::SkinWindowMenu& WindowMenu() { return *menu_; }

 private:
  friend class TsuiSkinEngine;
  static void OnAnyWindowRealize(GtkWidget* widget);
  void ReadSkin(std::span<const std::uint8_t> container);
  void WindowRealizing(Gtk::Window& window);
  int TagOf(Gtk::Window& window) const;
  void AttachToForm();
  void SkinAgain();
  void SkinControls(Gtk::Widget& widget);
  verbolo::skin::SkinSwitches Switches() const;
  void Skin(Gtk::Window& window, const verbolo::skin::FrameStyle& style);
  void ReleaseAll();
  void Forget(Gtk::Window* window);
  void InstallStyle();

  TsuiSkinEngine& engine_;
  Gtk::Window& form_;
  std::unique_ptr<verbolo::gtk::SkinLook> look_;
  std::unique_ptr<verbolo::gtk::SkinWindowMenu> menu_;
  Glib::RefPtr<Gtk::CssProvider> style_;
  std::map<const Gtk::Window*, std::unique_ptr<verbolo::gtk::SkinnedWindow>> skinned_;
  std::vector<std::unique_ptr<verbolo::gtk::TabControlSkin>> tab_skins_;
  std::vector<verbolo::gtk::GroupBoxWidget*> group_boxes_;
  // Dialogs and other windows the engine skinned besides its form, to skin again when the
  // engine is switched back on.
  std::vector<Gtk::Window*> others_;
  std::map<Gtk::Window*, gulong> destroy_handlers_;
};
