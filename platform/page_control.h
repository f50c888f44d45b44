// TPageControl and TTabSheet: a tab control whose pages each fill its page area, one in front
// at a time, with their tabs in one row along the top that scrolls when it is too wide. The
// page control fills its parent's area; Ctrl+Tab and Ctrl+Shift+Tab bring the next and the
// previous page to the front, wrapping around, while the keyboard focus is on the control or
// inside it.
#pragma once

#include <string>

#include "platform/controls.h"

class TTabSheet;

class TPageControl : public TWinControl {
 public:
  struct Peer;

  TPageControl(TComponent* Owner, TWinControl* Parent);

  int PageCount() const;
  TTabSheet* Pages(int Index) const;
  // The page in front (null while there is no page).
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* Page);

  Peer& GetPeer() const;
};

// One page of a page control. A browser pane on it fills it; other controls stand at their
// places.
class TTabSheet : public TWinControl {
 public:
  struct Peer;

  // Adds the page after the page control's last page.
  TTabSheet(TComponent* Owner, TPageControl* PageControl);

  TPageControl* PageControl() const { return page_control_; }
  // The place of the page's tab in the row, from 0.
  int PageIndex() const;
  // The tab's caption, shown exactly as given.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string Caption);

  Peer& GetPeer() const;

 private:
  TPageControl* page_control_;
  std::string caption_;
};
