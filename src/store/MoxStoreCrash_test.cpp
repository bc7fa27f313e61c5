// A child process (this test binary, running only the writer below) writes
// message batches through the stack and is killed at a random point; after
// each kill the store opens with every batch whose save had returned, and no
// batch is ever half there.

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

extern char** environ;

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::store::FetchRequest;
using platform::store::ObjectContext;

constexpr const char* kChildDirVariable = "TOLVAN_STORE_CRASH_CHILD_DIR";
constexpr int64_t kUser = 77;
constexpr int kBatchSize = 40;
constexpr int kChats = 7;
constexpr int kAckFd = 3;  // the child's acknowledgements (its stdout carries the test runner's lines)

// Batch b's messages: chat b % kChats, server ids b * 1000 + 1 ... + kBatchSize.
void writeBatch(MoxCoreDataStack& stack, int64_t batch) {
  auto& ctx = *stack.privateContext();
  KWChatObjectID chatID(uint64_t(batch % kChats) + 1, MoxChat::kTypeBuddy);
  auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr({chatID}, ctx);
  std::vector<KWMessageObjectID> ids;
  for (int i = 1; i <= kBatchSize; ++i) ids.emplace_back(chatID, uint64_t(batch * 1000 + i), 0);
  auto messages = MoxMessage::getOrCreateMessageMapWithMessageIDArr(ids, chats, ctx);
  MoxMessage last;
  for (const auto& id : ids) {
    auto m = messages.at(id);
    m.setMessageValue(std::vector<uint8_t>(200, uint8_t(batch)));
    m.setCreateTimeValue(platform::WallTime(std::chrono::seconds(batch)));
    m.setMessageTypeValue(1);
    last = m;
  }
  chats.at(chatID).setLatestMessage(last);
  chats.at(chatID).setLatestVerifiedMessage(last);
}

// The child: writes batches after the newest stored one until it is killed,
// telling the parent of each save that returned.
TEST(MoxStoreCrashChild, WriteUntilKilled) {
  const char* dir = std::getenv(kChildDirVariable);
  if (!dir) GTEST_SKIP() << "runs only as the crash test's child";
  auto opened = MoxCoreDataStack::open(kUser, false, dir, [] { return uint64_t(kUser); });
  if (!opened.ok()) std::_Exit(3);
  auto stack = *opened;
  auto& ctx = *stack->privateContext();
  int64_t batch = 0;
  ctx.performAndWait([&] {
    auto newest = ctx.fetch(FetchRequest(MoxMessage::kEntityName).sortedBy("messageID", false).limit(1));
    if (newest.ok() && !newest->empty()) batch = MoxMessage((*newest)[0]).messageIDValue() / 1000;
  });
  for (;;) {
    ++batch;
    bool saved = false;
    ctx.performAndWait([&] {
      writeBatch(*stack, batch);
      saved = stack->savePrivateContext().ok();
    });
    if (!saved) std::_Exit(4);
    std::string line = std::to_string(batch) + "\n";
    if (::write(kAckFd, line.data(), line.size()) < 0) std::_Exit(5);
  }
}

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
    posix_spawn_file_actions_adddup2(&actions, fds[1], kAckFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=MoxStoreCrashChild.WriteUntilKilled";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildDirVariable) + "=" + dir.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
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
  for (int run = 0; run < 100; ++run) {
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

    auto opened = MoxCoreDataStack::open(kUser, false, dir, [] { return uint64_t(kUser); });
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    auto& main = *(*opened)->mainContext();
    ASSERT_FALSE((*opened)->store()->openReport().movedAsideTo.has_value()) << "run " << run;
    auto rows = main.fetch(FetchRequest(MoxMessage::kEntityName));
    ASSERT_TRUE(rows.ok());
    std::map<int64_t, int> perBatch;
    for (auto& o : *rows) perBatch[MoxMessage(o).messageIDValue() / 1000]++;
    for (auto& [batch, count] : perBatch) ASSERT_EQ(count, kBatchSize) << "run " << run << " batch " << batch;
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
  EXPECT_GT(acked, 50);
}

}  // namespace
}  // namespace tolvan
