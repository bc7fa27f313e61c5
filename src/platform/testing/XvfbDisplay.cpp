/*
 * Spawns Xvfb with one end of a pipe, reads the display number from the other end up to a newline,
 * and publishes it through DISPLAY. The child's pid is kept in a global so that the exit handler
 * and the failure path can stop it the same way.
 */
#include "platform/testing/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"

extern char** environ;

namespace platform::testing {
namespace {

pid_t gServer = -1;

void stopServer() {
  if (gServer <= 0) return;
  kill(gServer, SIGTERM);
  int status = 0;
  // Reaps the child so that no zombie stays behind; resetting the pid then makes a second call do
  // nothing.
  waitpid(gServer, &status, 0);
  gServer = -1;
}

std::string launch() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Xvfb writes the display number it took to fd 3.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd",  "3",         "-screen",
                                   "0",    "1024x768x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that dies early gives end of file at once instead
  // of leaving poll to wait out the limit.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }
  // Recorded before the wait, so a server that never reports a number can still be stopped below.
  gServer = pid;
  std::atexit(stopServer);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kTestWaitLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    stopServer();
    return {};
  }
  return ":" + number;
}

}  // namespace

const std::string& XvfbDisplay::start() {
  // The static runs launch once, so a failed start is remembered too: later calls return the same
  // empty string without trying again.
  static const std::string display = [] {
    std::string d = launch();
    if (!d.empty()) setenv("DISPLAY", d.c_str(), 1);
    return d;
  }();
  return display;
}

}  // namespace platform::testing
