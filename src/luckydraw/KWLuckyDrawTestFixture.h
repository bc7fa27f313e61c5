#pragma once
// Test-only: a lucky-draw manager of a test hub (user 1000 in SG) against
// the devserver's lucky-draw service, reached through configured https
// hosts ("luckydraw-{region}.devserver.test", the TW and PH hosts, the test
// servers' host) and the app service at "api.devserver.test". The session
// key port hands out a key the devserver knows and issues a new one after
// the manager cleared it; the user's games are a list the test sets; the
// notification centre is the stand-in, analytics records land in a list,
// and the testers' switches are open. The manual clock starts at
// 2026-03-15 12:00 UTC.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/LuckyDrawService.h"
#include "devserver/NetTestFixture.h"
#include "games/ports/KWRecentGames.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "net/ports/KWSessionKeys.h"
#include "platform/foundation/Configuration.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "rx/SignalTesting.h"
#include "settings/ports/KWNotificationSettings.h"
#include "util/KWAnalyticsService.h"
#include "util/KWInternalSettings.h"
#include "webapi/KWTestWebServiceSession.h"
#include "webapi/KWWebService.h"

namespace tolvan::testing {

using nlohmann::json;
using namespace std::chrono_literals;

inline constexpr uint64_t kLuckyDrawUser = 1000;

struct LuckyDrawRecordingTracker : KWAnalyticsTracker {
  std::vector<std::string> commands;
  void logCmd(const std::string& cmd, const std::string&, uint64_t, const std::string&,
              platform::WallTime) override {
    commands.push_back(cmd);
  }
};

class KWLuckyDrawTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    auto https = [](const std::string& host) { return json{{"scheme", "https"}, {"host", host}}; };
    json live = {{"luckyDraw", https("luckydraw-{region}.devserver.test")},
                 {"luckyDrawTW", https("luckydraw-tw.devserver.test")},
                 {"luckyDrawPH", https("luckydraw-ph.devserver.test")},
                 {"appService", https("api.devserver.test")}};
    json test = {{"luckyDraw", https("luckydraw-test.devserver.test")}};
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge({{"hosts", {{"live", live}, {"test", test}}}});
    platform::Configuration::setCurrent(config);
    for (const char* host :
         {"luckydraw-sg.devserver.test", "luckydraw-th.devserver.test", "luckydraw-tw.devserver.test",
          "luckydraw-ph.devserver.test", "luckydraw-test.devserver.test"})
      platform::net::hostMap().add(host, 443, {"127.0.0.1", server().port("https")});
    clock().setWallTime(platform::WallTime(std::chrono::seconds(1773576000)));

    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    center_ = std::make_shared<platform::notifications::StandInNotificationCenter>(
        platform::notifications::StandInNotificationCenter::Options{});
    platform::notifications::NotificationCenter::setShared(center_);
    tracker_ = std::make_shared<LuckyDrawRecordingTracker>();

    service_ = devserver::LuckyDrawService::of(server());
    ASSERT_TRUE(service_);
    // The hub's analytics records into the test's tracker, with the hub's user and region.
    KWClientStream::Options options;
    options.analyticsTrackerFactory = [tracker = tracker_](const KWAnalyticsTrackerSettings&) {
      return tracker;
    };
    hub_ = KWTestHub::create(std::move(options));
    KWTestHub::install(*hub_, &KWClientStream::webService,
                       std::make_shared<KWWebService>(std::make_shared<KWTestWebServiceSession>()));
    hub_->manuallySetRegion("SG");
    hub_->setSession(std::make_shared<KWSessionUser>(kLuckyDrawUser));
    manager_ = makeManager();
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    runUntilIdle();
    platform::notifications::NotificationCenter::setShared(nullptr);
    KWInternalSettings::resetSharedInstance();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // What the manager asks of the login, the games and the settings: a key
  // the devserver knows (a new one after the manager cleared it), the games
  // the test sets and the reminder switch.
  struct Others : KWSessionKeys, KWRecentGames, KWNotificationSettings {
    explicit Others(KWLuckyDrawTest& test) : test(test) {}
    rx::Signal<std::string> requestSessionKeyIfNeeded() override {
      ++test.keyRequests_;
      if (!test.key_) {
        test.key_ = "ld-key-" + std::to_string(++test.keysIssued_);
        test.service_->addSessionKey(*test.key_, kLuckyDrawUser);
      }
      return rx::Signal<std::string>::just(*test.key_);
    }
    void clearSessionKey() override {
      ++test.keyClears_;
      test.key_.reset();
    }
    rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool force) override {
      test.gameListForces_.push_back(force);
      return rx::Signal<std::vector<int64_t>>::just(test.userGames_);
    }
    bool allowsNotification(const KWNotificationSwitch& reminder) const override {
      EXPECT_EQ(reminder.type, KWLuckyDrawManager::kReminderSwitch.type);
      EXPECT_EQ(reminder.bit, KWLuckyDrawManager::kReminderSwitch.bit);
      return test.allowReminder_;
    }
    KWLuckyDrawTest& test;
  };

  std::shared_ptr<KWLuckyDrawManager> makeManager() {
    auto others = std::make_shared<Others>(*this);
    return KWManager::make<KWLuckyDrawManager>(*hub_, others, others, others);
  }

  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, std::chrono::seconds(20));
  }
  size_t requestsTo(const std::string& method, const std::string& path) {
    size_t n = 0;
    for (const auto& r : server().requestLog().requests()) n += r.method == method && r.path == path;
    return n;
  }
  size_t configRequests() { return requestsTo("GET", devserver::LuckyDrawService::kConfigPath); }
  size_t historyRequests() { return requestsTo("GET", devserver::LuckyDrawService::kHistoryPath); }
  size_t spinRequests() { return requestsTo("POST", devserver::LuckyDrawService::kConfigPath); }

  KWLuckyDrawManager::ConfigPtr config(bool useCache = true) {
    auto recording = wait(manager_->luckyDrawConfigUsingCache(useCache));
    EXPECT_FALSE(recording.error) << recording.error->describe();
    return recording.values.empty() ? nullptr : recording.values.back();
  }
  KWLuckyDrawManager::GamePtr gameWithID(const KWLuckyDrawConfigObject& c, int64_t id) {
    for (const auto& g : c.allGames())
      if (g->gameID == id) return g;
    return nullptr;
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<devserver::LuckyDrawService> service_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWLuckyDrawManager> manager_;
  std::shared_ptr<platform::notifications::StandInNotificationCenter> center_;
  std::shared_ptr<LuckyDrawRecordingTracker> tracker_;
  std::optional<std::string> key_;
  int keysIssued_ = 0;
  int keyRequests_ = 0;
  int keyClears_ = 0;
  std::vector<int64_t> userGames_{0, 7};
  std::vector<bool> gameListForces_;
  bool allowReminder_ = true;
};

}  // namespace tolvan::testing
