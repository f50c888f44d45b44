// The Win32 side of a form: its top-level window, owned by the application window, in the
// stored font and colour that its controls take; closing it closes the form, minimising the
// main form minimises the application, and the keyboard focus comes back where it was when the
// window is activated again.
#pragma once

#include <windows.h>

#include "platform/form.h"
#include "platform/win32/control_peer.h"

struct TForm::Peer : TControl::Peer {
  explicit Peer(TForm& form) : form(form) {}
  ~Peer() override;

  // Makes the hidden window at the stored place and size, and the form's font.
  void Create(const verbolo::FormProperties& properties, int font_pixel_height);
  // The height of the digit "0" in the form's font.
  int MeasureDigitZeroHeight() const;
  void ShowWith(int show_command);

  void CreateIn(TControl::Peer& parent) override;
  // A control that fills the form stands in its client area.
  void Adopt(TControl::Peer& child) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  TForm& form;
  verbolo::win32::InheritedLook look;

 private:
  void FocusAgain();

  // The window inside the form that had the keyboard focus when the form was last deactivated.
  HWND last_focus_ = nullptr;
};

namespace verbolo::win32 {
// The first visible, enabled window inside parent that is a tab stop, in creation order.
HWND FirstTabStop(HWND parent);
}  // namespace verbolo::win32
