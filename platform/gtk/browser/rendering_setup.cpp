#include "platform/gtk/browser/rendering_setup.h"

#include <optional>

#include "platform/gtk/browser/graphics_probe.h"

namespace {
std::optional<RenderingChoice> decided;
// The early probe's connection, kept until the toolkit has its own (see graphics_probe.h).
XConnection probe_connection;

RenderingChoice Decide(const DisplayFacts& facts) {
  RenderingChoice choice = ChooseRendering(facts, ReadRenderingOverrides());
  if (!choice.note.empty()) g_printerr("Verbolo: %s\n", choice.note.c_str());
  return choice;
}
}  // namespace

void DecideRenderingEarly() {
  if (decided) return;
  const std::optional<DisplayFacts> facts = ProbeX11DisplayBeforeToolkit(probe_connection);
  if (!facts) return;
  decided = Decide(*facts);
  if (decided->Composited()) return;
  // While GDK opens an X display it sets up OpenGL to choose its visuals, which loads the GL
  // driver (some 35 ms of start-up where it is the first program on the X server, as on a fresh
  // VNC or Xvfb display; a desktop session caches the choice). Painted without compositing, the
  // panes use none of it. A GDK_GL of the user's own is kept.
  g_setenv("GDK_GL", "disable", FALSE);
  // The engine, unless its own switch says it will not composite, tries GDK's OpenGL whatever
  // the views' policy and, finding it disabled, warns on stderr at every start.
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
}

const RenderingChoice& RenderingForThisProcess() {
  if (!decided) decided = Decide(ProbeDisplay(gdk_display_get_default()));
  probe_connection.reset();
  return *decided;
}
