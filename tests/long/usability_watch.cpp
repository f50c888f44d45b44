// The watch kept on the program between a long test's actions.
#include <gtest/gtest.h>
// GoogleTest first: Xlib's macros (None, Bool), which our headers bring, break its headers.
#include <cstdio>
#include <thread>

#include "platform/gtk/browser/browser_texts.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"

namespace {
constexpr int kPingLimitMs = 1000;
}

UsabilityWatch::UsabilityWatch(X11Client& x11, LongSession& session)
    : x11_(x11), session_(session), ping_(TestEnvironment::Get().Display()) {}

void UsabilityWatch::Look() {
  if (!session_.Started()) return;
  if (!ping_.Ping(session_.MainWindow(), kPingLimitMs)) {
    ++late_pings_;
    ADD_FAILURE() << "the window did not answer a ping within " << kPingLimitMs << " ms";
  }
  // Bounded: a page may ask again at once, the next look answers that one.
  for (int i = 0; i < 5; ++i) {
    const auto dialog = x11_.FindWindow(verbolo::gtk::browser_texts::kScriptDialogTitle, 0);
    if (!dialog) break;
    x11_.RequestClose(*dialog);
    x11_.WaitUntilGone(*dialog, 2000);
    ++dialogs_answered_;
  }
  const int boxes = session_.ErrorBoxesUp();
  // Told once: a box that stays up would otherwise be reported at every look.
  if (boxes > 0 && error_boxes_seen_++ == 0) {
    ADD_FAILURE() << "an error box is up; stderr: " << session_.Program().Stderr();
  }
}

void UsabilityWatch::LookFor(int ms) {
  const auto deadline = Deadline(ms);
  do {
    Look();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (MillisecondsLeft(deadline) > 0);
}

std::string UsabilityWatch::PingFigures() const {
  char text[128];
  std::snprintf(text, sizeof text, "pings %d/%d answered, slowest %d ms, mean %.1f ms",
                ping_.Answered(), ping_.Sent(), ping_.Slowest(), ping_.Mean());
  return text;
}
