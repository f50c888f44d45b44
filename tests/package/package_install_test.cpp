// The Debian package as a user gets it: installed on this machine with dpkg (and apt-get for
// what it depends on), the installed /usr/bin/verbolo started on the test's own X server until
// its window shows and its panes load, closed, and the package removed and purged again, after
// which nothing it installed is left. Installing needs root; as any other user the test is
// skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "build_config.h"
#include "tests/support/process_tools.h"
#include "tests/support/program_under_test.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/test_environment.h"
#include "tests/support/x11_client.h"
#include "ui/main_window/form1_properties.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPackage[] = "verbolo";
constexpr char kInstalledProgram[] = "/usr/bin/verbolo";

struct CommandResult {
  int code = -1;
  std::string output;  // stdout and stderr
};

// Runs a command to its end (at most timeout_ms); its exit code and everything it printed.
CommandResult RunCommand(const std::vector<std::string>& args, int timeout_ms = 300000) {
  TemporaryDirectory work("verbolo-package-command");
  const std::string out = work.Path() + "/out.txt", err = work.Path() + "/err.txt";
  // The test environment points http_proxy at the loopback server, which would keep apt-get
  // from the archive; package tools get no proxy from the environment (apt's own configured
  // proxy still applies) and never ask questions.
  const pid_t pid = SpawnProcess(args,
                                 {{"DEBIAN_FRONTEND", "noninteractive"},
                                  {"http_proxy", ""},
                                  {"HTTP_PROXY", ""},
                                  {"https_proxy", ""},
                                  {"HTTPS_PROXY", ""}},
                                 out, err);
  const auto code = WaitForExit(pid, timeout_ms);
  if (!code) StopProcess(pid, 3000);
  return {code.value_or(-1), ReadFile(out) + ReadFile(err)};
}

// dpkg refuses at once while another package tool holds its lock: wait for it.
CommandResult RunDpkg(const std::vector<std::string>& args) {
  const auto deadline = Deadline(300000);
  for (;;) {
    CommandResult result = RunCommand(args);
    if (result.code == 0 || result.output.find("lock") == std::string::npos ||
        MillisecondsLeft(deadline) == 0) {
      return result;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
}

// The state in dpkg's status of the package: "installed", "config-files", "not-installed" and
// so on, or empty when dpkg does not know the package at all.
std::string PackageState() {
  const CommandResult result = RunCommand({"dpkg-query", "-W", "-f=${db:Status-Status}", kPackage});
  return result.code == 0 ? result.output : std::string();
}

bool Known(const std::string& state) { return !state.empty() && state != "not-installed"; }

bool OwnedByAnyPackage(const std::string& path) {
  return RunCommand({"dpkg-query", "-S", path}).code == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The paths in the system's folders whose name holds the package's name: what a maintainer
// script or a trigger might make beside the files that dpkg lists. /usr/local is left out: it
// is the user's own (and cmake --install's default prefix).
std::set<std::string> SystemPathsNamedForThePackage() {
  std::set<std::string> found;
  for (const char* top : {"/etc", "/opt", "/usr", "/var/lib", "/var/cache"}) {
    std::error_code error;
    fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->path() == "/usr/local") {
        it.disable_recursion_pending();
      } else if (it->path().filename().string().find(kPackage) != std::string::npos) {
        found.insert(it->path().string());
      }
    }
  }
  return found;
}

// Only one test run on this machine installs and removes the package at a time: runs from
// other build folders wait here.
class MachineWideLock {
 public:
  MachineWideLock() {
    const std::string path = (fs::temp_directory_path() / "verbolo-package-install.lock").string();
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + path);
    if (!PollUntil([this] { return flock(fd_, LOCK_EX | LOCK_NB) == 0; }, 900000, 500)) {
      close(fd_);
      throw std::runtime_error("another run held " + path + " for 15 minutes");
    }
  }
  ~MachineWideLock() { close(fd_); }
  MachineWideLock(const MachineWideLock&) = delete;
  MachineWideLock& operator=(const MachineWideLock&) = delete;

 private:
  int fd_ = -1;
};

// Purges the package should the test stop half-way, so that no failed run leaves it installed.
struct PurgeOnExit {
  ~PurgeOnExit() {
    if (Known(PackageState())) RunDpkg({"dpkg", "--purge", kPackage});
  }
};

// What the package must install, below /usr.
std::vector<std::string> ExpectedFiles() {
  const std::string id = verbolo::build_config::kApplicationId;
  std::vector<std::string> files = {
      kInstalledProgram,
      "/usr/share/applications/" + id + ".desktop",
      "/usr/share/metainfo/" + id + ".metainfo.xml",
      "/usr/share/man/man1/verbolo.1.gz",
      "/usr/share/doc/verbolo/copyright",
  };
  std::istringstream sizes(VERBOLO_ICON_SIZES);  // "16,32,48": the sizes the build draws
  for (std::string size; std::getline(sizes, size, ',');) {
    files.push_back("/usr/share/icons/hicolor/" + size + "x" + size + "/apps/" + id + ".png");
  }
  return files;
}

TEST(PackageInstallTest, InstallsRunsAndRemovesWithoutATrace) {
  if (geteuid() != 0) GTEST_SKIP() << "installing a Debian package needs root";
  ASSERT_TRUE(fs::is_regular_file(VERBOLO_DEB_FILE))
      << VERBOLO_DEB_FILE << " is missing: scripts/build-deb.sh builds it";
  MachineWideLock lock;
  ASSERT_NE(PackageState(), "installed")
      << "the package " << kPackage << " is installed on this machine already; remove it "
      << "(dpkg --purge " << kPackage << ") before this test, which installs and removes it";
  PurgeOnExit purge_on_exit;
  const std::set<std::string> named_before = SystemPathsNamedForThePackage();

  // dpkg alone, as a user would, and apt-get for the dependencies dpkg leaves unmet.
  CommandResult install = RunDpkg({"dpkg", "-i", VERBOLO_DEB_FILE});
  if (install.code != 0) {
    const CommandResult fix =
        RunCommand({"apt-get", "-f", "install", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"});
    ASSERT_EQ(fix.code, 0) << "dpkg -i:\n"
                           << install.output << "\napt-get -f install:\n"
                           << fix.output;
  }
  ASSERT_EQ(PackageState(), "installed") << install.output;
  EXPECT_EQ(RunCommand({"dpkg-query", "-W", "-f=${Version}", kPackage}).output, VERBOLO_VERSION);

  const CommandResult listing = RunCommand({"dpkg", "-L", kPackage});
  ASSERT_EQ(listing.code, 0) << listing.output;
  const std::vector<std::string> listed = Lines(listing.output);
  for (const std::string& file : ExpectedFiles()) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end())
        << file << " is not in the package";
    EXPECT_TRUE(fs::is_regular_file(file)) << file << " was not installed";
  }

  {
    ProgramUnderTest program({}, kInstalledProgram);
    X11Client x11(TestEnvironment::Get().Display());
    const auto window = x11.FindWindow(std::string(verbolo::kForm1Properties.Caption), 60000);
    ASSERT_TRUE(window) << "the installed program showed no window; its stderr:\n"
                        << program.Stderr();
    // Its panes' web processes, the engine's own helpers, came up and asked for their pages.
    LoopbackWebServer& web = TestEnvironment::Get().Web();
    EXPECT_TRUE(
        web.WaitUntil([&] { return web.RequestedUris().size() >= 8; }, std::chrono::seconds(60)))
        << "the installed program's panes did not load; its stderr:\n"
        << program.Stderr();
    x11.RequestClose(*window);
    const auto code = program.WaitForExit(30000);
    ASSERT_TRUE(code) << "the installed program did not end when its window was closed";
    EXPECT_EQ(*code, 0) << program.Stderr();
  }

  const CommandResult remove = RunDpkg({"dpkg", "-r", kPackage});
  ASSERT_EQ(remove.code, 0) << remove.output;
  EXPECT_NE(PackageState(), "installed");
  const CommandResult purge = RunDpkg({"dpkg", "--purge", kPackage});
  ASSERT_EQ(purge.code, 0) << purge.output;
  EXPECT_FALSE(Known(PackageState()))
      << "dpkg still holds the package (" << PackageState() << ") after the purge";

  // Every file it installed is gone; a folder may stay only while it holds something else or
  // another package owns it.
  for (const std::string& path : listed) {
    if (path == "/.") continue;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) continue;
    if (fs::is_directory(status)) {
      EXPECT_FALSE(fs::is_empty(path) && !OwnedByAnyPackage(path))
          << "the empty folder " << path << " was left behind";
    } else {
      ADD_FAILURE() << path << " is left after the package was removed";
    }
  }
  // Nor is anything else named for it: dpkg's own records of it included.
  for (const std::string& path : SystemPathsNamedForThePackage()) {
    EXPECT_TRUE(named_before.contains(path)) << path << " is left after the package was removed";
  }
}

}  // namespace
