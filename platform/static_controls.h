// The static controls of a laid-out window: a label (windowless text its parent draws), a
// static text (text in a window of its own, with a border's width of padding on each side)
// and a group box (a captioned frame whose children are placed relative to its top-left
// corner, caption band included, and clipped to it, and which assistive technologies know by
// its caption). None takes the focus or reacts to input. Labels and static texts size
// themselves to their whole caption, trailing spaces included, on one line; a group box keeps
// the size it is given.
#pragma once

#include <string>

#include "platform/controls.h"

class TLabel : public TControl {
 public:
  struct Peer;

  TLabel(TComponent* Owner, TWinControl* Parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string Caption);

  Peer& GetPeer() const;

 private:
  std::string caption_;
};

class TStaticText : public TWinControl {
 public:
  struct Peer;

  TStaticText(TComponent* Owner, TWinControl* Parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string Caption);

  Peer& GetPeer() const;

 private:
  std::string caption_;
};

class TGroupBox : public TWinControl {
 public:
  struct Peer;

  TGroupBox(TComponent* Owner, TWinControl* Parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string Caption);

  Peer& GetPeer() const;

 private:
  std::string caption_;
};
