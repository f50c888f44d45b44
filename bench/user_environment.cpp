#include "bench/user_environment.h"

#include <filesystem>

std::map<std::string, std::string> UserEnvironment(const std::string& display,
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
      // An X session: the programs reach the benchmark's X server, not a Wayland desktop the
      // benchmark may have been started from.
      {"WAYLAND_DISPLAY", ""},
      // Set by the tests (or by hand), never by a session: removed so that no program's
      // rendering or start-up is decided for it.
      {"GDK_BACKEND", ""},
      {"WEBKIT_DISABLE_COMPOSITING_MODE", ""},
      {"NO_AT_BRIDGE", ""},
      {"VERBOLO_HARDWARE_ACCELERATION", ""},
  };
}
