// Once the display is gone nothing of the toolkit may run again: every GTK or GDK call, and
// every widget destructor, talks to the X server, and Xlib would then call this handler again
// or end the process itself. The engine's own ways of ending its processes (terminating a
// view's web process, releasing the context) go through the views, which are widgets, and
// through signal handlers that redraw them, so they are out too. The usual shut-down (the main
// window destroyed with its panes) cannot run. What is left is what the kernel offers, and it
// is enough for what matters, that no helper outlives the program and no stored data is lost:
//
// 1. Note the program's child processes: the engine's web processes and its network process
//    (under the sandbox, the bubblewrap and proxy processes around them).
// 2. Disconnect every socket the program holds. Each helper sees the end of its connection as
//    it would see the program's exit: a web process leaves at once, and the network process
//    first writes out its cookies and stored website data, then leaves. The sockets are shut
//    down, not closed, so that no descriptor number is freed and reused under the feet of a
//    thread that still uses it.
// 3. Wait for the helpers to be gone, up to a bound, then kill those still there (one waiting on
//    a pipe rather than a socket, or one that hangs).
// 4. Leave with exit code 0 without exit handlers or static destructors, which would reach GTK.
//    The program itself keeps no data, so nothing else needs writing.
#include "platform/gtk/lost_display.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
// glibc 2.36 declares these without C linkage for C++ (mended in 2.37); remove the wrapping
// once Debian 12 is no longer built for.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace verbolo::gtk {

namespace {
// Long enough for the network process to write its stores, short enough at the end of a
// session.
constexpr std::chrono::milliseconds kHelperGrace{3000};
constexpr std::chrono::milliseconds kKilledGrace{1000};

// Calls each(number) for every entry of the folder whose name is a number (processes in /proc,
// descriptors in /proc/self/fd), leaving out the descriptor that reads the folder.
template <class Each>
void ForEachNumberedEntry(const char* folder, bool is_descriptor_folder, Each each) {
  DIR* dir = opendir(folder);
  if (!dir) return;
  const int own = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long number = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    if (is_descriptor_folder && number == own) continue;
    each(static_cast<int>(number));
  }
  closedir(dir);
}

// A descriptor for each living child process; it becomes readable when the child has ended,
// whoever reaps it (the engine's own child watch may), and it names that one process even if
// its number is given to another later.
std::vector<int> ChildProcesses() {
  std::vector<int> children;
  const pid_t self = getpid();
  ForEachNumberedEntry("/proc", false, [&](int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return;
    // pid (name) state ppid ...; the name may hold blanks and parentheses.
    const auto close_paren = line.rfind(')');
    if (close_paren == std::string::npos) return;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close_paren + 1, " %c %d", &state, &parent) != 2 ||
        parent != self || state == 'Z') {
      return;
    }
    const int fd = pidfd_open(pid, 0);
    if (fd >= 0) children.push_back(fd);
  });
  return children;
}

void DisconnectEverySocket() {
  ForEachNumberedEntry("/proc/self/fd", true, [](int fd) {
    struct stat status;
    // Standard input and output stay: under a session they may be the journal's sockets.
    if (fd > STDERR_FILENO && fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode)) {
      shutdown(fd, SHUT_RDWR);
    }
  });
}

// Waits until every process of waits has ended or the time is up; ended ones leave the list
// (their descriptors closed and set to -1, which poll skips).
void WaitUntilEnded(std::vector<pollfd>& waits, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    std::size_t running = 0;
    for (const pollfd& wait : waits) running += wait.fd >= 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (running == 0 || left.count() <= 0) return;
    const int ready = poll(waits.data(), waits.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    for (pollfd& wait : waits) {
      if (wait.fd >= 0 && wait.revents) {
        close(wait.fd);
        wait.fd = -1;
      }
    }
  }
}

void WaitForThenKill(const std::vector<int>& children) {
  std::vector<pollfd> waits;
  for (int fd : children) waits.push_back({fd, POLLIN, 0});
  WaitUntilEnded(waits, kHelperGrace);
  for (const pollfd& wait : waits) {
    if (wait.fd >= 0) pidfd_send_signal(wait.fd, SIGKILL, nullptr, 0);
  }
  // A killed process is gone only once the kernel has ended it; the program leaves after.
  WaitUntilEnded(waits, kKilledGrace);
}

int OnDisplayLost(Display*) { ShutDownWithoutDisplay(); }
}  // namespace

void EndWhenTheDisplayIsLost() { XSetIOErrorHandler(&OnDisplayLost); }

void ShutDownWithoutDisplay() {
  const std::vector<int> children = ChildProcesses();
  DisconnectEverySocket();
  WaitForThenKill(children);
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace verbolo::gtk
