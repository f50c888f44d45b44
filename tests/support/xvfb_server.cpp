/*
 * Runs an Xvfb process for as long as the object lives. The constructor starts it with a pipe,
 * waits up to 20 seconds for the display number and turns it into a display name; the destructor
 * stops the process.
 */
#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/process_tools.h"

XvfbServer::XvfbServer(int width, int height, int dpi) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -displayfd lets Xvfb pick a free display and say which once it is ready.
  pid_ = SpawnProcess({"Xvfb", "-displayfd", "%FD%", "-screen", "0", screen, "-dpi",
                       std::to_string(dpi), "-nolisten", "tcp", "-noreset"},
                      {}, "/dev/null", "/dev/null", fds[1]);
  // With our copy of the write end closed, read reports end of file if Xvfb exits early, instead
  // of waiting out the deadline.
  close(fds[1]);
  std::string number;
  const auto deadline = Deadline(20000);
  // The number may arrive in pieces; only the newline shows that it is complete.
  while (number.empty() || number.back() != '\n') {
    pollfd p{fds[0], POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    StopProcess(pid_, 2000);
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  // "99" and a newline become ":99".
  number.pop_back();
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() { StopProcess(pid_, 3000); }
