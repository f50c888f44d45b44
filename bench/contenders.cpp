#include "bench/contenders.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "tests/support/skin_tab_row.h"

namespace {
// The first executable file called name in PATH's folders.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = getenv("PATH");
  if (!path) return std::nullopt;
  std::istringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The shell prints one line "tabs X,Y X,Y ..." (window coordinates) once its window is mapped.
std::optional<std::vector<WindowPoint>> PrintedTabs(const std::string& stdout_text) {
  const auto start = stdout_text.find("tabs ");
  if (start == std::string::npos) return std::nullopt;
  const auto end = stdout_text.find('\n', start);
  if (end == std::string::npos) return std::nullopt;
  std::istringstream points(stdout_text.substr(start + 5, end - start - 5));
  std::vector<WindowPoint> tabs;
  for (std::string point; points >> point;) {
    WindowPoint p;
    if (std::sscanf(point.c_str(), "%d,%d", &p.x, &p.y) != 2) return std::nullopt;
    tabs.push_back(p);
  }
  return tabs;
}
// A program that takes no arguments: the pages come from its own table.
auto BinaryAlone(const std::string& binary) {
  return [binary](const std::string&, const std::string&, const std::vector<std::string>&) {
    return std::vector<std::string>{binary};
  };
}
}  // namespace

Contender VerboloContender(const std::string& binary) {
  Contender verbolo;
  verbolo.label = "Verbolo";
  verbolo.binary = binary;
  verbolo.command = BinaryAlone(binary);
  verbolo.tabs = [](const std::string&) {
    std::vector<WindowPoint> tabs;
    for (int x : kSkinTabCentres) tabs.push_back({x, kSkinTabRowY});
    return std::optional(tabs);
  };
  return verbolo;
}

Contender ShellContender(const std::string& binary) {
  Contender shell;
  shell.label = "shell";
  shell.binary = binary;
  shell.command = BinaryAlone(binary);
  shell.tabs = PrintedTabs;
  return shell;
}

std::optional<Contender> ChromiumContender() {
  const std::optional<std::string> binary = FindOnPath("chromium");
  if (!binary) return std::nullopt;
  Contender chromium;
  chromium.label = "Chromium";
  chromium.binary = *binary;
  chromium.command = [binary = *binary](const std::string& home, const std::string& proxy,
                                        const std::vector<std::string>& addresses) {
    std::vector<std::string> command{
        binary,
        "--user-data-dir=" + home + "/chromium-profile",
        "--proxy-server=" + proxy,
        // A closed network: no first-run pages, no calls home for updates, sync or components.
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // No TLS is reachable here: Chromium's upgrade of http addresses to https would wait
        // some 3 s on each tab before it falls back to the address as given.
        "--disable-features=HttpsUpgrades",
    };
    // Chromium's sandbox refuses to start as root.
    if (geteuid() == 0) command.push_back("--no-sandbox");
    command.insert(command.end(), addresses.begin(), addresses.end());
    return command;
  };
  return chromium;
}
