#include "tests/support/program_environment.h"

#include <filesystem>

std::map<std::string, std::string> ProgramEnvironment(const std::string& display,
                                                      const std::string& proxy,
                                                      const TemporaryDirectory& home) {
  const std::string runtime = home.Sub("runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  return {
      {"DISPLAY", display},
      {"http_proxy", proxy},
      {"HTTP_PROXY", proxy},
      {"no_proxy", ""},
      {"NO_PROXY", ""},
      {"HOME", home.Path()},
      {"XDG_DATA_HOME", home.Sub("data")},
      {"XDG_CACHE_HOME", home.Sub("cache")},
      {"XDG_CONFIG_HOME", home.Sub("config")},
      {"XDG_RUNTIME_DIR", runtime},
      {"WAYLAND_DISPLAY", ""},
      {"GDK_BACKEND", "x11"},
      // The program chooses its rendering from the display as it does for a user (on Xvfb:
      // without compositing); nothing left over from the caller's environment decides for it.
      {"WEBKIT_DISABLE_COMPOSITING_MODE", ""},
      {"VERBOLO_HARDWARE_ACCELERATION", ""},
      // Accessibility bus look-ups only slow start-up down where there is no session bus.
      {"NO_AT_BRIDGE", "1"},
  };
}
