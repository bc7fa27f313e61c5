// A child process (tolvan_store_crash_child, a small program of its own)
// writes message batches through the stack and is killed at a random point;
// after each kill the store opens with every batch whose save had returned,
// and no batch is ever half there.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "platform/store/FetchRequest.h"
#include "platform/testing/PlatformTest.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreCrashBatches.h"

extern char** environ;

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::store::FetchRequest;
using platform::store::ObjectContext;

class MoxStoreCrashTest : public platform::testing::PlatformTest {
 protected:
  // Starts the child with its acknowledgement descriptor on a pipe; returns its pid.
  pid_t spawnChild(const fs::path& dir, int& readEnd) {
    int pipeFds[2];
    EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    // Both ends above the child's descriptor and closed on exec; only the
    // copy made for the child stays open in it.
    int fds[2] = {::fcntl(pipeFds[0], F_DUPFD_CLOEXEC, 10), ::fcntl(pipeFds[1], F_DUPFD_CLOEXEC, 10)};
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], testing::kAckFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / testing::kCrashChildName).string();
    std::string folder = dir.string();
    char* argv[] = {exe.data(), folder.data(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    readEnd = fds[0];
    return pid;
  }
  // Reads acknowledged batch numbers until `count` arrived (or the pipe ends).
  static int64_t readAcks(int fd, int count, int64_t lastAcked) {
    std::string buffer;
    char chunk[256];
    while (count > 0) {
      auto n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) break;
      buffer.append(chunk, size_t(n));
      size_t nl;
      while (count > 0 && (nl = buffer.find('\n')) != std::string::npos) {
        lastAcked = std::stoll(buffer.substr(0, nl));
        buffer.erase(0, nl + 1);
        --count;
      }
    }
    return lastAcked;
  }
};

TEST_F(MoxStoreCrashTest, EverySaveThatReturnedSurvivesAKillAndNoBatchIsHalfWritten) {
  auto dir = tempDir() / "Documents";
  fs::create_directories(dir);
  std::mt19937 random(24);
  int64_t acked = 0;
  for (int run = 0; run < 30; ++run) {
    int fd = -1;
    pid_t pid = spawnChild(dir, fd);
    ASSERT_GT(pid, 0);
    // Kill after 0 to 3 acknowledged saves: the child is then somewhere in
    // opening the store, building the next batch or committing it.
    acked = readAcks(fd, int(random() % 4), acked);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the child ended by itself, status " << status;

    auto opened = MoxCoreDataStack::open(testing::kCrashUser, false, dir,
                                         std::make_shared<std::atomic<uint64_t>>(testing::kCrashUser));
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    auto& main = *(*opened)->mainContext();
    ASSERT_FALSE((*opened)->store()->openReport().movedAsideTo.has_value()) << "run " << run;
    auto rows = main.fetch(FetchRequest(MoxMessage::kEntityName));
    ASSERT_TRUE(rows.ok());
    std::map<int64_t, int> perBatch;
    for (auto& o : *rows) perBatch[MoxMessage(o).messageIDValue() / 1000]++;
    for (auto& [batch, count] : perBatch)
      ASSERT_EQ(count, testing::kBatchSize) << "run " << run << " batch " << batch;
    for (int64_t b = 1; b <= acked; ++b) ASSERT_TRUE(perBatch.contains(b)) << "run " << run << " batch " << b;
    // Every chat's latest message is a stored message of that chat.
    for (auto& [id, chat] : MoxChat::allChatMapContext(main)) {
      auto latest = chat.latestMessage();
      ASSERT_TRUE(latest) << "run " << run;
      EXPECT_EQ(latest.chatObjectID(), id);
    }
    opened->reset();
    runUntilIdle();
  }
  EXPECT_GT(acked, 15);
}

}  // namespace
}  // namespace tolvan
