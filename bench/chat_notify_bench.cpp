// Incoming chat messages end to end beside the natural limit, wall time (the
// work spans the connection's reader, the main loop and the store's writer):
//  - measured: 10,000 messages in notifies from the devserver (one message
//    per notify, or 100 per notify) through the logged-in client: decrypt,
//    route, digest (matching against pending messages, chats, users,
//    messages, content), one save per notify, the view models and the
//    new-message signal;
//  - limit: the same 10,000 messages written straight into the store on its
//    writer, one save per notify's worth of messages.
// Reported as messages per second of each side and ratio = measured / limit.
// With one message per notify both sides are bound by the save's sync to
// disk; 100 per notify shows the client's own work. The sides alternate in
// rounds of a tenth of the messages.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchSize.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPClientChat.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageNotifyRequest.h"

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
  double measuredSeconds = 0, limitSeconds = 0;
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
    }
    // Every measured message and every limit row is in the store.
    if (storedCount(client.store()) != before + 2 * size_t(rounds * perRound))
      state.SkipWithError("messages missing");
  }
  const double iterations = double(state.iterations());
  state.counters["measured_msgs_per_s"] = kMessages * iterations / measuredSeconds;
  state.counters["limit_msgs_per_s"] = kMessages * iterations / limitSeconds;
  state.counters["ratio"] = measuredSeconds / limitSeconds;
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
