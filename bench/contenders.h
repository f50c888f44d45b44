// The programs the benchmark compares: Verbolo as built, the shell (a plain GTK 3 + WebKitGTK
// window with the same eight views, reference/reference_browser.cpp) and, where it is
// installed, Debian's Chromium with the same eight addresses in eight tabs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct WindowPoint {
  int x = 0, y = 0;  // relative to the program's top-level window
};

struct Contender {
  std::string label;   // "Verbolo", "shell", "Chromium"
  std::string binary;  // what runs, for the report
  // The command for one run: profile folders go below home, requests to proxy.
  std::function<std::vector<std::string>(const std::string& home, const std::string& proxy,
                                         const std::vector<std::string>& addresses)>
      command;
  // The centres of the nine tabs in page order, once the window is up (given what the program
  // printed so far); empty where tab switches are not measured.
  std::function<std::optional<std::vector<WindowPoint>>(const std::string& stdout_text)> tabs;
  // Added to the program's environment after the session's own (experiments only).
  std::map<std::string, std::string> extra_env;
};

Contender VerboloContender(const std::string& binary);
Contender ShellContender(const std::string& binary);
// Chromium from PATH (Debian's `chromium`), or nothing where it is not installed.
std::optional<Contender> ChromiumContender();
