// The modal message boxes that report errors: the default error report (error icon, one OK,
// the other windows disabled while it is up) and the last-chance report of a failed start-up.
#pragma once

#include <exception>
#include <string>

namespace verbolo {

// Shows a modal error box (the error icon, the text, one OK button), centred over the active
// window (else the program's main window, if it shows; else the screen), and returns when the
// user has closed it. Every other
// visible top-level window is made insensitive while it is up; the window that was active gets
// the keyboard focus back where it was.
void ShowModalErrorBox(const std::string& caption, const std::string& text);

// Closes every error box that is up (used when the session ends).
void CloseAllErrorBoxes();

// Writes the last-chance text for E to stderr and, if a display is open, shows it captioned
// "Application Error". Returns the exit code 1.
int ReportStartUpFailure(const std::exception& E);

}  // namespace verbolo
