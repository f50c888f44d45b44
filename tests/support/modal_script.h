// Steps a test runs while a modal box is up: they go on from a timeout source inside the box's
// own loop, one after the other (a step returns true when it is done). Past the deadline every
// open message box is answered, so the modal loop always ends.
#pragma once

#include <glib.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "tests/support/process_tools.h"

class ModalScript {
 public:
  ModalScript(std::vector<std::function<bool()>> steps, int timeout_ms);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  bool Finished() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timed_out_; }
  std::size_t StepsDone() const { return next_; }

 private:
  static gboolean Tick(gpointer self);

  std::vector<std::function<bool()>> steps_;
  TestClock::time_point deadline_;
  std::size_t next_ = 0;
  bool timed_out_ = false;
  guint source_ = 0;
};
