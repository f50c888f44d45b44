// The Win32 side of the static controls. A label is a system static window that takes no
// input (the mouse passes through it to what is below), the nearest the system has to text
// that its parent draws, and it keeps the text where the window tree and assistive
// technologies find it. A static text is a static window that draws its caption two border
// widths in from each edge. A group box is the system's group box (a button window), whose
// children stand at places relative to its top-left corner, caption band included, clipped to
// it. Labels and static texts size themselves to their whole caption, trailing spaces
// included, on one line; a group box keeps the size it is given.
#pragma once

#include <windows.h>

#include <string>

#include "platform/static_controls.h"
#include "platform/win32/control_peer.h"

namespace verbolo::win32 {
// A static window sized to its caption in the inherited font, plus padding on each side.
struct CaptionSizedPeer : TControl::Peer {
  explicit CaptionSizedPeer(int padding) : padding(padding) {}
  void CreateIn(TControl::Peer& parent) override;
  void Resize(int, int) override {}  // sized to its caption
  // Shows the caption and sizes the window to it.
  void SetCaption(const std::string& caption);

  const int padding;  // pixels on each side
};
}  // namespace verbolo::win32

struct TLabel::Peer : verbolo::win32::CaptionSizedPeer {
  Peer() : CaptionSizedPeer(0) {}
};

struct TStaticText::Peer : verbolo::win32::CaptionSizedPeer {
  Peer();
  void CreateIn(TControl::Peer& parent) override;
};

struct TGroupBox::Peer : TControl::Peer {
  void CreateIn(TControl::Peer& parent) override;
  // The box's children stand at places inside it.
  void Adopt(TControl::Peer& child) override;
  void Move(TControl::Peer& child, int left, int top) override;
  void SetCaption(const std::string& caption);
};
