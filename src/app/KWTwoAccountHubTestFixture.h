#pragma once
// Test fixture: two accounts, alice and bob, on the in-process devserver's
// messenger with its chat relay and user directory, and hubs made as the app
// makes them, signed in and through their post-login steps.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/KWHubDevserverTestFixture.h"
#include "devserver/ChatRelay.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "rx/SignalTesting.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "util/KWLog.h"

namespace tolvan::testing {

class KWTwoAccountHubTest : public KWHubDevserverTest {
 public:
  static constexpr uint64_t kAlice = 501;
  static constexpr uint64_t kBob = 502;

 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    messenger().addAccount("alice", "secret", kAlice);
    messenger().addAccount("bob", "secret", kBob);
    relay_.install(messenger());
    directory_.setUser({.uid = kAlice, .username = "alice"});
    directory_.setUser({.uid = kBob, .username = "bob"});
    directory_.install(messenger());
  }
  void TearDown() override {
    alice_.reset();
    bob_.reset();
    KWHubDevserverTest::TearDown();
  }

  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  size_t postLoginsFinished() {
    auto lines = log_.lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const KWLogCapture::Line& l) {
      return l.text.find("Finished with Version Based Requests") != std::string::npos;
    }));
  }
  bool waitFor(const std::function<bool()>& condition, platform::Duration limit = std::chrono::seconds(60)) {
    return platform::RunLoop::main().runUntil(condition, limit);
  }
  // A hub as the app makes it, signed in and through its post-login steps.
  std::shared_ptr<KWClientStream> logIn(const std::string& account) {
    const size_t finished = postLoginsFinished();
    auto hub = KWClientStream::create();
    auto r =
        rx::testing::wait(hub->managerLogin()->loginWithAccount(account, "secret"), std::chrono::seconds(20));
    EXPECT_FALSE(r.error) << r.error->describe();
    EXPECT_TRUE(waitFor([&] { return postLoginsFinished() > finished; }));
    return hub;
  }

 public:
  // The server ids of the messages `hub`'s store holds of its chat with `peer`.
  static std::set<uint64_t> storedIDs(KWClientStream& hub, uint64_t peer) {
    std::set<uint64_t> ids;
    auto& main = *hub.moxStorage()->mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() == int64_t(peer) && m.messageIDValue() > 0)
          ids.insert(uint64_t(m.messageIDValue()));
      }
    });
    return ids;
  }

 protected:
  KWLogCapture log_;
  devserver::ChatRelay relay_;
  devserver::UserDirectory directory_;
  std::shared_ptr<KWClientStream> alice_, bob_;
};

}  // namespace tolvan::testing
