/*
 * Starts child processes, waits for them against a deadline and ends them. SpawnProcess makes each
 * child the leader of a group of its own, which is what lets StopProcess signal the whole group
 * through the negated id. Waiting is polling on a steady clock, and the look-ups of living
 * processes read /proc.
 */
#include "tests/support/process_tools.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

TestClock::time_point Deadline(int milliseconds) {
  return TestClock::now() + std::chrono::milliseconds(milliseconds);
}

// Whole milliseconds, cut off: with 0.9 ms to go it already gives 0, and a deadline in the past
// gives 0, not a negative number.
int MillisecondsLeft(TestClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TestClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool PollUntil(const std::function<bool()>& condition, int timeout_ms, int interval_ms) {
  const auto deadline = Deadline(timeout_ms);
  // Asked before the time is checked, so a timeout of 0 still asks once and a condition met during
  // the last sleep counts.
  while (!condition()) {
    if (MillisecondsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(interval_ms));
  }
  return true;
}

pid_t SpawnProcess(std::vector<std::string> args, const std::map<std::string, std::string>& env,
                   const std::string& stdout_path, const std::string& stderr_path, int keep_fd) {
  for (std::string& arg : args) {
    if (arg == "%FD%") arg = std::to_string(keep_fd);
  }
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : env) {
    if (value.empty()) {
      merged.erase(name);
    } else {
      merged[name] = value;
    }
  }
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : merged) env_strings.push_back(name + "=" + value);
  // The pointers lead into the strings of args and env_strings, so both lists must be complete
  // before this and stay unchanged until the exec.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Done by the child and by the parent, since either may run first; the group then exists
    // before SpawnProcess returns.
    setpgid(0, 0);
    if (!freopen(stdout_path.c_str(), "w", stdout) || !freopen(stderr_path.c_str(), "w", stderr)) {
      _exit(126);
    }
    if (keep_fd >= 0) {
      const int flags = fcntl(keep_fd, F_GETFD);
      fcntl(keep_fd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  setpgid(pid, pid);
  return pid;
}

// Reaps the child, so a second call for the same pid gets an error from waitpid and returns
// nothing, just as a timeout does. A child ended by SIGTERM (15) gives 143.
std::optional<int> WaitForExit(pid_t pid, int timeout_ms) {
  const auto deadline = Deadline(timeout_ms);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    }
    if (r < 0) return std::nullopt;
    if (MillisecondsLeft(deadline) == 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void StopProcess(pid_t pid, int grace_ms) {
  // An id of 0 would signal the caller's own group below.
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  if (!WaitForExit(pid, grace_ms)) {
    kill(-pid, SIGKILL);
    WaitForExit(pid, 5000);
  }
  kill(-pid, SIGKILL);  // anything of the group that outlived its leader
}

bool ProcessAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name in parentheses may itself hold spaces or parentheses, so the last one is sought: in
  // "12 (a) b) S 1" the state S stands two places after it.
  const auto close_paren = line.rfind(')');
  return close_paren != std::string::npos && line.size() > close_paren + 2 &&
         line[close_paren + 2] != 'Z';
}

std::vector<pid_t> DescendantsOf(pid_t root) {
  std::map<pid_t, pid_t> parent_of;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto close_paren = line.rfind(')');
    if (close_paren == std::string::npos) continue;
    std::istringstream rest(line.substr(close_paren + 2));
    char state;
    pid_t ppid;
    rest >> state >> ppid;
    if (state != 'Z') parent_of[std::stoi(name)] = ppid;
  }
  std::vector<pid_t> found;
  for (const auto& [pid, ppid] : parent_of) {
    // Climbs from the parent: with 130 under 120 under root 100, p goes 120, 100 and matches. An
    // unknown parent or process 1 ends the climb.
    for (pid_t p = ppid; p > 1; p = parent_of.count(p) ? parent_of[p] : 0) {
      if (p == root) {
        found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
