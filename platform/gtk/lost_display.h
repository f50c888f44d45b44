// The end of the program when its display goes away under it: the X server has ended (an X
// session that ends without sending a signal first) or failed. GDK's own handler for this
// leaves at once with exit code 1 and nothing shut down. The program instead runs the part of
// its shut-down that needs no display and leaves with exit code 0, as after any end of the
// session. What that part does, and why it can do no more, is said in lost_display.cpp.
#pragma once

namespace verbolo::gtk {

// Puts the program's handler in place of the toolkit's. Call once the toolkit has opened its
// display: GDK installs its own handler as it starts, and Xlib keeps only the last one
// installed, for the whole process.
void EndWhenTheDisplayIsLost();

// The shut-down that needs no display; it never returns.
[[noreturn]] void ShutDownWithoutDisplay();

}  // namespace verbolo::gtk
