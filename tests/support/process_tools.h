// Starting and ending child processes for tests, always by their process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using TestClock = std::chrono::steady_clock;
TestClock::time_point Deadline(int milliseconds);
int MillisecondsLeft(TestClock::time_point deadline);
// Asks condition every interval_ms until it holds or timeout_ms have passed; whether it held.
// For conditions outside this process (the X server, files, other processes).
bool PollUntil(const std::function<bool()>& condition, int timeout_ms, int interval_ms = 50);

// Starts args[0] (searched on PATH) with the current environment changed by env (an empty
// value removes a variable), stdout and stderr to the given files. The child leads a process
// group of its own. keep_fd stays open in the child, and an argument "%FD%" becomes its number.
pid_t SpawnProcess(std::vector<std::string> args, const std::map<std::string, std::string>& env,
                   const std::string& stdout_path, const std::string& stderr_path,
                   int keep_fd = -1);

// Waits up to timeout for the child to end; its exit code, or 128 + signal, or nothing.
std::optional<int> WaitForExit(pid_t pid, int timeout_ms);

// Ends the child's process group: SIGTERM, then SIGKILL after grace_ms; reaps the child.
void StopProcess(pid_t pid, int grace_ms);

// The ids of the living processes whose parent chain leads to pid (pid excluded).
std::vector<pid_t> DescendantsOf(pid_t pid);
bool ProcessAlive(pid_t pid);

std::string ReadFile(const std::string& path);
