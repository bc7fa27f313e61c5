// Incoming chat messages end to end beside the natural limit, wall time (the
// work spans the connection's reader, the main loop and the store's writer):
//  - measured: 10,000 messages in notifies from the devserver (one message
//    per notify, or 100 per notify) through the logged-in client: decrypt,
//    route, digest (matching against pending messages, chats, users,
//    messages, content), one save per notify, the view models and the
//    new-message signal;
//  - limit: the same 10,000 messages written straight into the store on its
//    writer, one save per notify's worth of messages ("ratio");
//  - the same durable writes: what each notify leaves on disk, written in
//    plain code: on the store's writer its messages inserted and their chat
//    moved (latest message, its time) in one save, then the red-dot file's
//    new bytes handed to a thread of its own that replaces the file (two
//    flushes, as the app's own replacement) with the newest bytes it holds,
//    so that a change waits for one replacement at most and the syncs of
//    both files overlap, as in the app ("ratio_to_same_writes").
// Reported as messages per second of each side and the ratios of the
// measured side to each. With one message per notify every side is bound by
// the syncs to disk: the plain sides flush once per notify, the client once
// per group of the notifies that arrived while its last save was in flight
// (each still on disk before it is announced); 100 per notify shows the
// client's own work. The sides alternate in rounds of a tenth of the messages.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSize.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPClientChat.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "store/MoxChat.h"
#include "util/KWFileManager.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvan;
using Clock = std::chrono::steady_clock;

const int kMessages = bench::sized(10000, 200);
constexpr uint64_t kMe = 501;
constexpr uint64_t kPeer = 502;

fs::path freshDir() {
  std::string tmpl = (fs::temp_directory_path() / "tolvan-chat-bench-XXXXXX").string();
  return fs::path(mkdtemp(tmpl.data()));
}

size_t storedCount(MoxCoreDataStack& store) {
  auto& main = *store.mainContext();
  size_t n = 0;
  main.performAndWait([&] {
    auto count = main.count(platform::store::FetchRequest(MoxMessage::kEntityName));
    n = count.ok() ? *count : 0;
  });
  return n;
}

// The plain red-dot writer of the same-writes side: replaces its file with
// the newest bytes handed to it, one replacement at a time.
class SameWritesFileWriter {
 public:
  explicit SameWritesFileWriter(fs::path file) : file_(std::move(file)), thread_([this] { run(); }) {}
  ~SameWritesFileWriter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void write(std::vector<uint8_t> bytes) {
    {
      std::lock_guard lock(mutex_);
      next_ = std::move(bytes);
      ++asked_;
    }
    wake_.notify_all();
  }
  // Until every change handed over is on disk.
  void waitUntilWritten() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return written_ == asked_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || next_; });
      if (!next_) return;
      auto bytes = std::move(*next_);
      next_.reset();
      const uint64_t upTo = asked_;
      lock.unlock();
      (void)platform::writeFileAtomically(file_, std::span<const uint8_t>(bytes));
      lock.lock();
      written_ = upTo;
      wake_.notify_all();
    }
  }

  fs::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::vector<uint8_t>> next_;
  uint64_t asked_ = 0, written_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

void BM_IncomingNotifiesBesideStoreWrites(benchmark::State& state) {
  const fs::path root = freshDir();
  platform::setDataRoot(root);
  platform::RunLoop::main().bindToCurrentThread();
  devserver::DevServer server;
  server.start();
  server.messenger().addAccount("alice", "secret", kMe);
  // The sender's basic info is asked for once and then known.
  devserver::UserDirectory directory;
  directory.setUser({.uid = kPeer, .username = "bob"});
  directory.install(server.messenger());
  tolvan::testing::KWChatTestClient client(kMe, "alice", "secret");
  client.start();
  if (!client.logIn(server.port("messengerTCP"))) {
    state.SkipWithError("login failed");
    return;
  }
  size_t announced = 0;
  rx::Lifetime lifetime;
  client.chat().didReceiveNewMessages().subscribe(
      lifetime, [&](const KWChatManager::MessageVMList& vms) { announced += vms.size(); });
  const int perNotify = static_cast<int>(state.range(0));
  const std::string body(120, 'b');
  uint64_t nextID = 1;
  double measuredSeconds = 0, limitSeconds = 0, sameWritesSeconds = 0;
  // The same-writes side's chat, and the red-dot file it replaces beside the
  // app's (the app's own bytes, once the first round has written them).
  const KWChatObjectID sameWritesChat(kPeer + 2, 1);
  const fs::path redDotFile = client.hub->managerFile()->rootUserPath() / KWRedDotManager::kStoreFileName;
  SameWritesFileWriter sameWritesRedDots(redDotFile.parent_path() / "same-writes-red-dots.mox");
  // The two sides take turns in rounds of a tenth of the messages each: both
  // wait on the disk's syncs, and on a shared machine how long a sync takes
  // drifts over the minutes a run lasts, so each side gets its share of
  // every stretch rather than one side all the early ones.
  const int rounds = bench::sized(10, 2);
  const int perRound = kMessages / rounds;
  for (auto _ : state) {
    // Counted once a run: a count reads the whole table.
    const size_t before = storedCount(client.store());
    for (int round = 0; round < rounds; ++round) {
      // Measured: notifies through the whole client.
      std::vector<std::string> notifies;
      notifies.reserve(perRound);
      const size_t announcedBefore = announced;
      std::vector<std::shared_ptr<MoxDataMessageInfo>> batch;
      for (int i = 0; i < perRound; ++i) {
        auto info = std::make_shared<MoxDataMessageInfo>();
        info->setSessionId(kPeer);
        info->setSessionType(1);
        info->setMessageId(nextID);
        info->setFromUid(kPeer);
        info->setMessageType(1);
        info->setMessage(platform::toBytes(body));
        info->setCreateTime(static_cast<uint32_t>(1'700'000'000 + nextID));
        ++nextID;
        batch.push_back(info);
        if (int(batch.size()) < perNotify) continue;
        MoxDataMessageNotifyRequest notify;
        notify.setMessages(batch);
        notifies.push_back(platform::toString(notify.convertToData()));
        batch.clear();
      }
      auto t0 = Clock::now();
      for (const auto& n : notifies) server.messenger().pushNotify(kCmdMessageNotify, n);
      platform::RunLoop::main().runUntil([&] { return announced - announcedBefore == size_t(perRound); },
                                         std::chrono::minutes(10));
      measuredSeconds += std::chrono::duration<double>(Clock::now() - t0).count();

      // Limit: the same rows written straight into the store, one save each.
      auto& priv = *client.store().privateContext();
      auto t1 = Clock::now();
      priv.performAndWait([&] {
        for (int i = 0; i < perRound; ++i) {
          MoxMessage m(priv.insertNewObject(MoxMessage::kEntityName));
          m.setChatIDValue(int64_t(kPeer) + 1);
          m.setChatTypeValue(1);
          m.setMessageIDValue(int64_t(nextID + i));
          m.setFromUserIDValue(int64_t(kPeer));
          m.setMessageTypeValue(1);
          m.setMessageValue(platform::toBytes(body));
          m.setCreateTimeValue(platform::WallTime(std::chrono::seconds(1'700'000'000 + nextID + i)));
          if ((i + 1) % perNotify == 0) (void)client.store().savePrivateContext();
        }
      });
      platform::RunLoop::main().runUntilIdle();
      limitSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
      nextID += perRound;

      // The same durable writes in plain code: per notify one save of its
      // rows and its chat's move, then the red-dot file replaced.
      std::vector<uint8_t> redDotBytes;
      if (auto bytes = platform::readFile(redDotFile)) redDotBytes = std::move(*bytes);
      // Its chat is the open one while it writes: the app's chats dot leaves
      // a change of the open chat alone, so the app does not answer these
      // saves with red-dot writes of its own.
      client.chat().chatBecomesActive(sameWritesChat);
      platform::RunLoop::main().runUntilIdle();
      auto t2 = Clock::now();
      priv.performAndWait([&] {
        MoxChat chat = MoxChat::getOrCreateChat(sameWritesChat, priv);
        for (int i = 0; i < perRound; ++i) {
          MoxMessage m(priv.insertNewObject(MoxMessage::kEntityName));
          m.setChatIDValue(int64_t(sameWritesChat.chatID()));
          m.setChatTypeValue(1);
          m.setMessageIDValue(int64_t(nextID + i));
          m.setFromUserIDValue(int64_t(kPeer));
          m.setMessageTypeValue(1);
          m.setMessageValue(platform::toBytes(body));
          // The indexed columns a received message fills.
          m.setSeqIDValue(int64_t(nextID + i));
          m.setStatusValue(MoxMessage::kStatusNormal);
          m.setFlagValue(0);
          const auto created = platform::WallTime(std::chrono::seconds(1'700'000'000 + nextID + i));
          m.setCreateTimeValue(created);
          if (chat) {
            chat.setLatestVerifiedMessage(m);
            chat.setLatestMessage(m);
            chat.setLatestMessageTimeValue(created);
          }
          if ((i + 1) % perNotify == 0) {
            (void)client.store().savePrivateContext();
            sameWritesRedDots.write(redDotBytes);
          }
        }
      });
      sameWritesRedDots.waitUntilWritten();
      platform::RunLoop::main().runUntilIdle();
      sameWritesSeconds += std::chrono::duration<double>(Clock::now() - t2).count();
      client.chat().chatBecomesInactive();
      nextID += perRound;
    }
    // Every measured message and every row of both limits is in the store.
    if (storedCount(client.store()) != before + 3 * size_t(rounds * perRound))
      state.SkipWithError("messages missing");
  }
  const double iterations = double(state.iterations());
  state.counters["measured_msgs_per_s"] = kMessages * iterations / measuredSeconds;
  state.counters["limit_msgs_per_s"] = kMessages * iterations / limitSeconds;
  state.counters["same_writes_msgs_per_s"] = kMessages * iterations / sameWritesSeconds;
  state.counters["ratio"] = measuredSeconds / limitSeconds;
  state.counters["ratio_to_same_writes"] = measuredSeconds / sameWritesSeconds;
  lifetime.end();
  client.stop();
  platform::RunLoop::main().runUntilIdle();
  platform::RunLoop::main().reset();
  // The store's writer may still be closing its files: a folder left behind
  // in the temporary area is no reason to end the benchmark run.
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_IncomingNotifiesBesideStoreWrites)
    ->Arg(1)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
