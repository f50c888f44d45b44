// The process around the program's entry point: the application object already exists when
// the entry point runs; an exception that escapes it ends the process with the last-chance
// report and exit code 1; otherwise the shut-down runs and the exit code is 0.
#include <glibmm/exception.h>

#include <exception>

#include "platform/application.h"
#include "platform/common/exceptions.h"
#include "platform/gtk/browser/engine_environment.h"
#include "platform/gtk/browser/rendering_setup.h"
#include "platform/error_report.h"
#include "platform/gtk/browser/browser_engine.h"
#include "platform/program_entry.h"

namespace {
int ShutDown(int exit_code) {
  Application->ShutDown();
  verbolo::gtk::BrowserEngine::Release();
  return exit_code;
}
}  // namespace

int main() {
  // Both may set variables in the environment, which is safe only while there is one thread.
  PrepareEngineEnvironment();
  DecideRenderingEarly();
  try {
    Project1();
  } catch (const std::exception& e) {
    return ShutDown(verbolo::ReportStartUpFailure(e));
  } catch (const Glib::Exception& e) {
    return ShutDown(verbolo::ReportStartUpFailure(Exception(e.what())));
  }
  return ShutDown(0);
}
