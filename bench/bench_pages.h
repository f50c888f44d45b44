// The local pages both programs load in the benchmark: eight pages of a few KB with Chinese
// text, a shared style sheet, script and image per site, each page reporting its load.
#pragma once

#include <string>
#include <vector>

#include "tests/support/loopback_web_server.h"
#include "tests/support/x11_client.h"

inline constexpr int kBenchPageCount = 8;
// Each page shows a square of its own colour, this many pixels wide, fixed to the bottom left
// corner of its view, so the screen shows which page is up.
inline constexpr int kArrivalBlockSize = 48;
// The colour of page 1..8 (in request order): none of them is used elsewhere on the pages or
// in the programs' own windows.
Pixel ArrivalColour(int page);

// The eight start-up addresses of the panes, in request order.
std::vector<std::string> PaneAddresses();

// Makes the server answer every pane address and the sub-resources its page uses. A page
// reports kind=load once everything is in place (style applied, script run, image decoded),
// and kind=broken instead when something is missing, so a bad set-up cannot pass as fast.
void ServeBenchPages(LoopbackWebServer& server, const std::vector<std::string>& addresses);
