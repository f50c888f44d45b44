// For the tests only: linked with the program's own entry point into verbolo_pane_faults.exe,
// the program that makes one pane's browser control fail as its command line says, before the
// entry point runs. The shipped verbolo.exe has nothing of this. Arguments:
//   navigate <pane> <result code in hex> [<description>]   the pane's request fails
//   set-up <pane> <result code in hex>                    the pane's control cannot be set up
//   no-interface <pane>                                   the control offers no browser interface
// A command line that names no fault, or a malformed one, ends the process with exit code 2
// before anything is shown, so a test cannot mistake it for the program's own behaviour.
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser_control_faults.h"

namespace {
std::string Narrow(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

[[noreturn]] void Refuse(const char* why) {
  std::fprintf(stderr, "verbolo_pane_faults: %s\n", why);
  std::exit(2);
}

HRESULT Code(const std::string& hex) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
  if (hex.empty() || *end != '\0') Refuse("the result code is not a hexadecimal number");
  return static_cast<HRESULT>(value);
}

verbolo::BrowserControlFaults FaultsFrom(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) Refuse("usage: navigate|set-up|no-interface <pane> ...");
  const std::string& kind = arguments[0];
  const std::string pane = arguments[1];
  verbolo::BrowserControlFaults faults;
  if (kind == "navigate" && (arguments.size() == 3 || arguments.size() == 4)) {
    const verbolo::NavigateFailure failure{Code(arguments[2]), arguments.size() == 4 ? arguments[3] : ""};
    faults.navigate = [pane, failure](std::string_view name,
                                      std::string_view) -> std::optional<verbolo::NavigateFailure> {
      if (name == pane) return failure;
      return std::nullopt;
    };
  } else if (kind == "set-up" && arguments.size() == 3) {
    const HRESULT code = Code(arguments[2]);
    faults.set_up = [pane, code](std::string_view name) -> std::optional<HRESULT> {
      if (name == pane) return code;
      return std::nullopt;
    };
  } else if (kind == "no-interface" && arguments.size() == 2) {
    faults.lacks_interface = [pane](std::string_view name) { return name == pane; };
  } else {
    Refuse("unknown fault or wrong number of arguments");
  }
  return faults;
}

// Runs before main(), and so before the program's entry point creates its main window.
const bool installed = [] {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) Refuse("the command line cannot be read");
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(words[i]));
  LocalFree(words);
  verbolo::InstallBrowserControlFaultsForTesting(FaultsFrom(arguments));
  return true;
}();
}  // namespace
