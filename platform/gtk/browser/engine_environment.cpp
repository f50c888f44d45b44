#include "platform/gtk/browser/engine_environment.h"

#include <glib.h>

#include <array>
#include <utility>

namespace {
// name, value: each with the reason it was chosen.
constexpr std::array<std::pair<const char*, const char*>, 1> kEngineOptions{{
    // Marking threads for the garbage collector. By default every web process has one per core
    // (up to eight), and on the small heaps of these pages most of them spin idle while one
    // marks: about 130 ms of CPU time across the eight panes in the ten seconds after loading,
    // against about 70 ms with two markers and 60 ms with one. Two keep some parallelism for
    // a page that does build a big heap.
    {"JSC_numberOfGCMarkers", "2"},
}};
}  // namespace

void PrepareEngineEnvironment() {
  for (const auto& [name, value] : kEngineOptions) g_setenv(name, value, FALSE);
}
