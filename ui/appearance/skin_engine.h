// TsuiSkinEngine: the component that puts the skin on its form and on every dialog box (and
// other top-level window) the program opens, while it is active. The program's own code never
// calls it; its settings come from the form's layout.
#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/common/application_events.h"
#include "platform/common/component.h"
#include "platform/form.h"
#include "platform/static_controls.h"
#include "ui/appearance/skin_engine_settings.h"
#include "ui/appearance/skin_look.h"
#include "ui/appearance/skinned_window.h"
#include "ui/appearance/tab_control_skin.h"

class TsuiSkinEngine : public TComponent {
 public:
  explicit TsuiSkinEngine(TForm* Owner);
  ~TsuiSkinEngine() override;

  // Settings.
  bool Active() const { return active_; }
  void SetActive(bool active);
  bool Ready() const { return look_ != nullptr; }  // a skin has been loaded
  std::string SkinFile;
  std::string ResSysMenuMin, ResSysMenuMax, ResSysMenuClose;
  int DisabledTag = 0;
  bool DrawScrollBar = false;
  bool BuiltIn = false;
  bool SkinDialogs = false;
  bool SkinAllForms = false;
  std::vector<std::vector<std::uint8_t>> AdditionalBuiltInSkins;
  std::string_view Version() const { return kSkinEngineVersion; }
  // Reads the skin; throws ESkinDataError for data that is not a valid skin.
  void SetSkinData(std::span<const std::uint8_t> container);
  TNotifyEvent OnSkinChanged;

  void Apply(const SkinEngineSettings& settings);

  // Attaches the skin to the form once its layout has been read.
  void Loaded() override;

  // What the engine has done, for those who need to look.
  const SkinLook& Look() const;
  SkinnedWindow* SkinOf(const Gtk::Window& window) const;
  TApplicationEvents* MessageHook() const { return message_hook_; }
  TSkinWindowMenu& WindowMenu() { return *menu_; }

 private:
  static void OnAnyWindowRealize(GtkWidget* widget);
  void WindowRealizing(Gtk::Window& window);
  bool Excluded(Gtk::Window& window) const;
  void AttachToForm();
  void SkinControls(Gtk::Widget& widget);
  void Skin(Gtk::Window& window, SkinnedKind kind, WindowButtons buttons, bool show_icon);
  void ReleaseAll();
  void Forget(Gtk::Window* window);
  void InstallStyle();

  TForm& form_;
  bool active_ = false;
  bool loaded_ = false;
  std::unique_ptr<SkinLook> look_;
  std::unique_ptr<TSkinWindowMenu> menu_;
  TApplicationEvents* message_hook_ = nullptr;
  Glib::RefPtr<Gtk::CssProvider> style_;
  std::map<const Gtk::Window*, std::unique_ptr<SkinnedWindow>> skinned_;
  std::vector<std::unique_ptr<TabControlSkin>> tab_skins_;
  std::vector<TGroupBox*> group_boxes_;
  // Dialogs and other windows the engine skinned besides its form, to skin again when the
  // engine is switched back on.
  std::vector<Gtk::Window*> others_;
  std::map<Gtk::Window*, gulong> destroy_handlers_;
};
