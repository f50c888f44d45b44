// The process around the program's entry point: the application object already exists when
// the entry point runs; an exception that escapes it ends the process with the last-chance
// report and exit code 1; otherwise the shut-down runs and the exit code is 0.
#include <exception>

#include "platform/application.h"
#include "platform/common/exceptions.h"
#include "platform/error_report.h"
#include "platform/program_entry.h"

int main() {
  int exit_code = 0;
  try {
    Project1();
  } catch (const std::exception& e) {
    exit_code = verbolo::ReportStartUpFailure(e);
  } catch (...) {
    exit_code = verbolo::ReportStartUpFailure(Exception("Unknown exception"));
  }
  Application->ShutDown();
  return exit_code;
}
