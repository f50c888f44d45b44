// The Win32 side of a page control and its pages: a system tab control (SysTabControl32) with
// one tab per page in one row along the top, and a window of the program's own for each page
// inside it, covering the tab control's display area; only the page in front is shown.
// Ctrl+Tab and Ctrl+Shift+Tab aimed at the tab control or a window inside it bring the next
// and the previous page to the front, wrapping around.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/page_control.h"
#include "platform/win32/control_peer.h"

struct TPageControl::Peer : TControl::Peer {
  void CreateIn(TControl::Peer& parent) override;
  bool FillsParent() const override { return true; }
  // Only pages stand in a page control, each joining after the last.
  void Adopt(TControl::Peer& child) override;
  // The tab control's display area, below the tabs.
  RECT FillArea() override;
  bool PreTranslateMessage(MSG& message) override;
  LRESULT Notified(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Revealed() override;

  int Count() const { return static_cast<int>(pages.size()); }
  int Selected() const;
  // Brings the page at index to the front; the one in front before is hidden. A keyboard
  // focus inside the page left moves to the first control of the new page that takes it.
  void Select(int index);
  void SelectNext(bool forward);
  int IndexOf(const TTabSheet::Peer& page) const;
  void SetTabText(int index, const std::wstring& text);

  std::vector<TTabSheet::Peer*> pages;
};

struct TTabSheet::Peer : TControl::Peer {
  ~Peer() override;
  void CreateIn(TControl::Peer& parent) override;
  bool FillsParent() const override { return true; }
  void Adopt(TControl::Peer& child) override;
  void Move(TControl::Peer& child, int left, int top) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  TPageControl::Peer* page_control = nullptr;
};
