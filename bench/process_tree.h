// What the benchmark reads about a program's process tree from /proc: its members, their CPU
// time and their proportional memory.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// root and every process whose parent chain leads to it, zombies included (a zombie still
// holds its CPU time until its parent reaps it, and then the parent holds it).
std::vector<pid_t> ProcessTreeOf(pid_t root);

struct CpuTime {
  long long own_ticks = 0;       // utime + stime of the process itself
  long long children_ticks = 0;  // cutime + cstime: its children that it has reaped
};

// Throws if the process has gone; callers that race with exits use TryReadCpu.
CpuTime ReadCpu(pid_t pid);
bool TryReadCpu(pid_t pid, CpuTime& out);

// CPU of the whole tree so far: every member's own time plus what it reaped, so a child
// that exits and is reaped by a member still counts.
long long TreeCpuTicks(pid_t root);

// Sum of the members' Pss (smaps_rollup), in KiB.
long long TreePssKib(pid_t root);

// What one kind of mapping of a process holds, in KiB.
struct MappingFigures {
  long long pss_kib = 0;
  long long anon_kib = 0;  // Anonymous: pages of its own, such as a library's relocated data
};
// A process's memory by what is mapped (/proc/PID/smaps): a file by its name, [heap], [stack],
// and [anon] for every anonymous mapping. Empty for a process that has gone.
std::map<std::string, MappingFigures> MappingsOf(pid_t pid);

// One member of a tree, for the per-process listing.
struct ProcessSample {
  pid_t pid = 0;
  std::string name;         // /proc/PID/comm
  long long pss_kib = 0;    // Pss of smaps_rollup
  long long anon_kib = 0;   // Pss_Anon: its own heap, stacks and anonymous mappings
  long long cpu_ticks = 0;  // own utime + stime, plus what it reaped
  // Only where asked for (their reading takes time): its memory by mapping, and its threads'
  // own CPU time by thread name (/proc/PID/task/TID/comm).
  std::map<std::string, MappingFigures> mappings;
  std::map<std::string, long long> thread_ticks;
};
std::vector<ProcessSample> SampleTree(pid_t root, bool with_details = false);

double TicksToMilliseconds(long long ticks);
