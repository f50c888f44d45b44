/*
 * Starts the program with a home folder of its own and keeps its process id, exit code and last
 * process tree. The tree is read before waiting or stopping, because the parent links that
 * DescendantsOf follows are lost once a parent has ended.
 */
#include "tests/support/program_under_test.h"

#include <signal.h>

#include "tests/support/process_tools.h"
#include "tests/support/test_environment.h"

std::string ProgramUnderTest::DefaultBinary() { return VERBOLO_BINARY_PATH; }

ProgramUnderTest::ProgramUnderTest(const std::map<std::string, std::string>& extra_env,
                                   const std::string& binary) {
  auto env = TestEnvironment::Get().ProcessEnvironment(home_);
  for (const auto& [name, value] : extra_env) env[name] = value;
  pid_ = SpawnProcess({binary}, env, home_.Path() + "/stdout.txt", home_.Path() + "/stderr.txt");
}

ProgramUnderTest::~ProgramUnderTest() {
  const std::vector<pid_t> tree = ProcessTree();
  if (!exit_code_) StopProcess(pid_, 3000);
  for (pid_t pid : tree) kill(pid, SIGKILL);
}

void ProgramUnderTest::Signal(int signal_number) const { kill(pid_, signal_number); }

// A reaped child cannot be waited for twice, so a known exit code is returned again; after a
// timeout the next call takes a new tree and waits anew.
std::optional<int> ProgramUnderTest::WaitForExit(int timeout_ms) {
  if (!exit_code_) {
    last_tree_ = ProcessTree();
    exit_code_ = ::WaitForExit(pid_, timeout_ms);
  }
  return exit_code_;
}

std::string ProgramUnderTest::Stderr() const { return ReadFile(home_.Path() + "/stderr.txt"); }

std::vector<pid_t> ProgramUnderTest::ProcessTree() const {
  std::vector<pid_t> tree;
  if (!exit_code_ && ProcessAlive(pid_)) tree.push_back(pid_);
  for (pid_t child : DescendantsOf(pid_)) tree.push_back(child);
  return tree;
}
