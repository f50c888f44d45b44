/*
 * Turns the text files below /proc into figures for a process and its descendants. ProcessTreeOf
 * finds the members, and the tree-wide functions call it afresh each time, then read the members
 * one by one, so a result is no snapshot of a single instant. Processes may end between the
 * listing and the reading: the readers then yield false, zero or an empty map, and only ReadCpu
 * turns that into an exception.
 */
#include "bench/process_tree.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {
// The fields of a stat file (/proc/PID/stat, /proc/PID/task/TID/stat) after the command name,
// which may itself hold spaces.
bool StatFields(const std::filesystem::path& stat_file, std::vector<std::string>& fields) {
  std::ifstream stat(stat_file);
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The last parenthesis ends the name, even if the name holds one itself: "12 (a) b) S 7 ..."
  // leaves "S 7 ...", so fields[1] is the parent's id, 7.
  const auto close_paren = line.rfind(')');
  if (close_paren == std::string::npos) return false;
  std::istringstream rest(line.substr(close_paren + 1));
  fields.clear();
  for (std::string field; rest >> field;) fields.push_back(field);
  // fields[0] is stat field 3 (state); utime..cstime are fields 14..17.
  return fields.size() >= 15;
}
}  // namespace

std::vector<pid_t> ProcessTreeOf(pid_t root) {
  // The parent links are collected first and followed afterwards, because a child's entry may be
  // listed before its parent's.
  std::map<pid_t, pid_t> parent_of;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    // Skips entries that are not processes, such as "self" and "meminfo".
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::vector<std::string> fields;
    if (StatFields(entry.path() / "stat", fields)) parent_of[std::stoi(name)] = std::stoi(fields[1]);
  }
  std::vector<pid_t> tree;
  if (parent_of.count(root)) tree.push_back(root);
  for (const auto& [pid, ppid] : parent_of) {
    // Bounded by the number of processes, in case the table changed while it was read.
    pid_t p = ppid;
    // Climbs from the parent towards root. With root 50, 60 under 50 and 70 under 60, process 70
    // goes 60, 50 and is added. Reaching process 1, or a parent missing from the map (taken as 0),
    // ends the climb without a match.
    for (std::size_t steps = 0; p > 1 && steps < parent_of.size(); ++steps) {
      if (p == root) {
        tree.push_back(pid);
        break;
      }
      const auto up = parent_of.find(p);
      p = up == parent_of.end() ? 0 : up->second;
    }
  }
  return tree;
}

bool TryReadCpu(pid_t pid, CpuTime& out) {
  std::vector<std::string> fields;
  if (!StatFields("/proc/" + std::to_string(pid) + "/stat", fields)) return false;
  // Stat field n is at index n - 3, so utime, field 14, is fields[11]. On failure above, out keeps
  // its old values.
  out.own_ticks = std::stoll(fields[11]) + std::stoll(fields[12]);
  out.children_ticks = std::stoll(fields[13]) + std::stoll(fields[14]);
  return true;
}

CpuTime ReadCpu(pid_t pid) {
  CpuTime cpu;
  if (!TryReadCpu(pid, cpu)) {
    throw std::runtime_error("Cannot read the CPU time of process " + std::to_string(pid));
  }
  return cpu;
}

long long TreeCpuTicks(pid_t root) {
  long long total = 0;
  for (pid_t pid : ProcessTreeOf(root)) {
    CpuTime cpu;
    // A child enters its parent's cutime and cstime only when it is reaped, which also removes it
    // from /proc, so the two parts do not overlap.
    if (TryReadCpu(pid, cpu)) total += cpu.own_ticks + cpu.children_ticks;
  }
  return total;
}

namespace {
// A field of smaps_rollup in KiB; 0 for a zombie or a process that just ended, which has no
// memory left to count.
long long RollupKib(pid_t pid, const std::string& field) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string line; std::getline(rollup, line);) {
    // A match at position 0 only. The colon in field keeps "Pss:" from matching "Pss_Anon:", and
    // stoll skips the blanks and stops before "kB".
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size()));
  }
  return 0;
}
}  // namespace

long long TreePssKib(pid_t root) {
  long long total = 0;
  // Pss splits a shared page among the processes that map it, so the sum does not count shared
  // memory once per member.
  for (pid_t pid : ProcessTreeOf(root)) total += RollupKib(pid, "Pss:");
  return total;
}

std::map<std::string, MappingFigures> MappingsOf(pid_t pid) {
  std::map<std::string, MappingFigures> mappings;
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  MappingFigures* current = nullptr;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's header: "start-end perms offset dev inode [path]"; its fields follow as
    // "Name:   value kB".
    const auto colon = line.find(':');
    const auto space = line.find(' ');
    // In a header the first blank comes before any colon, such as the one in the device number
    // "08:01"; in a field line the colon comes first.
    if (space != std::string::npos && (colon == std::string::npos || colon > space)) {
      std::istringstream header(line);
      std::string range, perms, offset, device, inode, path;
      header >> range >> perms >> offset >> device >> inode;
      // Reads the rest of the line, so a path with blanks stays whole; an anonymous mapping leaves
      // it empty.
      std::getline(header >> std::ws, path);
      if (path.empty()) {
        path = "[anon]";
      } else if (path[0] == '/') {
        path = std::filesystem::path(path).filename().string();
      }
      // Mappings with the same name share one entry, so a library's segments add up. Later
      // insertions into a std::map leave this pointer valid.
      current = &mappings[path];
      continue;
    }
    if (!current) continue;
    if (line.rfind("Pss:", 0) == 0) current->pss_kib += std::stoll(line.substr(4));
    if (line.rfind("Anonymous:", 0) == 0) current->anon_kib += std::stoll(line.substr(10));
  }
  return mappings;
}

namespace {
std::map<std::string, long long> ThreadTicks(pid_t pid) {
  std::map<std::string, long long> ticks;
  std::error_code error;
  const std::string task = "/proc/" + std::to_string(pid) + "/task";
  // With the error code, a task folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(task, error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    std::vector<std::string> fields;
    if (name.empty() || !StatFields(entry.path() / "stat", fields)) continue;  // it has ended
    // Threads with the same name are added together.
    ticks[name] += std::stoll(fields[11]) + std::stoll(fields[12]);
  }
  return ticks;
}
}  // namespace

std::vector<ProcessSample> SampleTree(pid_t root, bool with_details) {
  std::vector<ProcessSample> samples;
  for (pid_t pid : ProcessTreeOf(root)) {
    ProcessSample sample;
    sample.pid = pid;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::getline(comm, sample.name);
    sample.pss_kib = RollupKib(pid, "Pss:");
    sample.anon_kib = RollupKib(pid, "Pss_Anon:");
    CpuTime cpu;
    // Includes reaped children, which thread_ticks leaves out, so the threads' sum can be smaller.
    if (TryReadCpu(pid, cpu)) sample.cpu_ticks = cpu.own_ticks + cpu.children_ticks;
    if (with_details) {
      sample.mappings = MappingsOf(pid);
      sample.thread_ticks = ThreadTicks(pid);
    }
    samples.push_back(sample);
  }
  return samples;
}

double TicksToMilliseconds(long long ticks) {
  // Asked for once. At 100 ticks per second, 250 ticks give 2500 ms and one tick, the finest step,
  // 10 ms.
  static const long ticks_per_second = sysconf(_SC_CLK_TCK);
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(ticks_per_second);
}
