// TForm: a top-level window whose layout the program's own form class creates, component by
// component, in its constructor. Once the constructor is done, the application object finishes
// the construction: it tells the form and then each component that loading is done, gives the
// window its handle and runs the creation handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/common/form_properties.h"
#include "platform/common/layout_scaling.h"
#include "platform/controls.h"

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TForm : public TWinControl {
 public:
  struct Peer;

  // Destroys the components first, then the window.
  ~TForm() override;

  // Shows the form; the message loop shows the main form when it starts.
  void Show();
  // Hides the form; closing the main form ends the application.
  void Close();

  // Takes the stored window properties (caption, place, size, frame) once loading is done.
  void Loaded() override;

  TNotifyEvent OnCreate;
  // Layout settings that a skin may switch off. Stored positions are scaled only while the
  // layout loads, so switching Scaled off later changes nothing on screen.
  bool Scaled = true;
  bool AutoScroll = true;

  const verbolo::FormProperties& Properties() const { return properties_; }
  // The factor the form's stored positions and sizes are loaded with (identity at the layout's
  // own pixels per inch), and the font height in pixels the form's text is shown in.
  const verbolo::LayoutScale& Scale() const { return scale_; }
  int FontPixelHeight() const { return font_pixel_height_; }

  Peer& GetPeer() const;

 protected:
  // Makes the window, named Name, in the stored font and colour, and works out the scale for
  // the layout; the window is not shown.
  TForm(TComponent* Owner, std::string_view Name, const verbolo::FormProperties& Properties);

 private:
  friend class TApplication;
  // The steps of the construction that follow the constructor, in order.
  void FinishLoading();
  void DoCreate();  // runs OnCreate; its exceptions are the caller's to report

  verbolo::FormProperties properties_;
  verbolo::LayoutScale scale_;
  int font_pixel_height_ = 0;
  // What closing the form does besides hiding it; the application object sets it on its main
  // form.
  std::function<void()> closed_;
};
