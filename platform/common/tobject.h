// Root of the program's own object classes: components, the application object and forms
// derive from it, so that event handlers can receive any of them as their Sender.
#pragma once

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};
