// The pages the long tests serve: plain pages of one colour that report their load, and the
// hostile and odd answers a pane must survive, each as what the test server does for it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/loopback_web_server.h"
#include "tests/support/x11_client.h"

// A page filled with one colour (so a pixel shows which page is up) that reports "load" and
// every key it sees ("keydown:<key>") to the test server.
std::string ColouredPage(const Pixel& colour, const std::string& extra_script = "");
// A distinct colour for pane 1..8, none of them the about page's grey or white.
Pixel PaneColour(int pane);
bool SameColour(const Pixel& a, const Pixel& b);

struct HostileAnswer {
  std::string name;  // for messages and the summary
  std::string uri;   // the address the pane opens
  PageSpec page_spec;  // what the server does for it
  // More addresses the answer involves (the other half of a redirect loop), with theirs.
  std::vector<std::pair<std::string, PageSpec>> more{};
  // Whether the pane shows the page's own colour once it has loaded what it can; else it
  // shows the engine's error page (or nothing of the page).
  bool shows_colour = true;
};

// The hostile answers, for the pane that opens uri; colour is the pane's own. The alert loop is
// apart: while one of its dialogs is up the whole window waits, so it gets a test of its own.
std::vector<HostileAnswer> HostileAnswers(const std::string& uri, const Pixel& colour);
HostileAnswer AlertLoop(const std::string& uri, const Pixel& colour);
